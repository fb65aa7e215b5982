// SIGTERM and SIGINT end the program as a quit does: the signal is noted by a handler that only writes
// to a socket pair, and the event loop hears of it, so the program unwinds, saves and removes its
// temporary folder instead of dying where it stood.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class Termination : public QObject {
    Q_OBJECT
public:
    // Installs the handlers: call first thing in main, before anything worth cleaning up exists. A signal
    // that comes before a `Termination` is made waits for it.
    static bool installHandlers();

    // Watches for the signals (the application must exist).
    explicit Termination(QObject *parent = nullptr);
    ~Termination() override;

    // The signal that asked the program to end, or 0.
    int signal() const { return m_signal; }

signals:
    void requested(int signal);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_signal = 0;
};
