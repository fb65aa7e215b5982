// The built halvio-server program started as its own process, as the demo starts it: on a free port, with a
// state file of its own in a temporary folder, signing with the key pair the app is given. Window tests that
// take a resident's road against the real server start one per test.
#pragma once

#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

class ServerProgram {
public:
    ServerProgram() = default;
    ServerProgram(const ServerProgram &) = delete;
    ServerProgram &operator=(const ServerProgram &) = delete;
    ~ServerProgram() { stop(); }

    // Starts the program; answers its origin ("http://127.0.0.1:<port>") once it listens, or "" when it
    // did not start (then `output()` says why).
    QString start(const QString &key, const QString &secret)
    {
        if (!m_folder.isValid())
            return {};
        m_process.setProgram(QStringLiteral(HALVIO_SERVER_PROGRAM));
        m_process.setArguments({"--port", "0", "--quiet", "--key", key, "--secret", secret, "--state",
                                m_folder.filePath("state.sqlite"), "--keys", m_folder.filePath("keys.json")});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)\n"));
        testsupport::waitFor([&] {
            m_output += m_process.readAll();
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(m_output));
            if (match.hasMatch())
                m_origin = match.captured(1);
            return !m_origin.isEmpty() || m_process.state() == QProcess::NotRunning;
        });
        return m_origin;
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString origin() const { return m_origin; }
    QByteArray output() const { return m_output; }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        testsupport::waitFor([&] { return m_process.state() == QProcess::NotRunning; });
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QByteArray m_output;
    QString m_origin;
};
