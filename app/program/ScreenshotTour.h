// Without a display the app shows itself as PNG files: the first screen, the log-in over the tab frame
// (after the intro on a first start), the tab frame after logging in with the sample account, and each
// tab. It drives the app as a person would, on the real clock and network.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class HalvioApp;

class ScreenshotTour {
public:
    ScreenshotTour(HalvioApp &app, const QString &folder);

    // Runs the tour; answers the files written. `mobile` and `password` log in.
    QStringList run(const QString &mobile, const QString &password);
    QString error() const { return m_stopped ? QStringLiteral("the tour was stopped") : m_error; }
    // Ends a running tour at its next wait: nothing more is waited for or saved.
    void stop();

private:
    bool waitUntil(const std::function<bool()> &condition, int milliseconds);
    void settle(int milliseconds);
    void save(const QString &name);

    HalvioApp &m_app;
    QString m_folder;
    QStringList m_written;
    QString m_error;
    bool m_stopped = false;
};
