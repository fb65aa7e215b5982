// The built halvio-server program started as its own process, on a free port. Tests that talk to the
// real server program start one per test; the binary that includes this defines HALVIO_SERVER_PROGRAM.
#pragma once

#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

class ServerProgram {
public:
    ServerProgram() = default;
    ServerProgram(const ServerProgram &) = delete;
    ServerProgram &operator=(const ServerProgram &) = delete;
    ~ServerProgram() { stop(); }

    // Starts the program with `arguments` after "--port 0 --quiet"; answers its origin
    // ("http://127.0.0.1:<port>") once it listens, or "" when it did not start (then `errors()` and
    // `output()` say why).
    QString start(const QStringList &arguments)
    {
        m_arguments = arguments;
        m_origin.clear();
        m_process.setProgram(QStringLiteral(HALVIO_SERVER_PROGRAM));
        m_process.setArguments(QStringList{"--port", "0", "--quiet"} + arguments);
        // What an earlier run of this program wrote stays in the output, but its port is not this run's.
        const qsizetype runStart = m_output.size();
        m_process.start();
        // Read from a whole line only: a line read in part would give part of the port.
        static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)\n"));
        testsupport::waitFor([&] {
            m_output += m_process.readAllStandardOutput();
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(m_output.mid(runStart)));
            if (match.hasMatch())
                m_origin = match.captured(1);
            return !m_origin.isEmpty() || m_process.state() == QProcess::NotRunning;
        });
        return m_origin;
    }

    // Starts it as the demo starts it: with a state file and a file of issued keys of its own in a
    // temporary folder, signing with the key pair the app is given.
    QString startWithStateOfItsOwn(const QString &key, const QString &secret)
    {
        if (!m_folder.isValid())
            return {};
        return start({"--key", key, "--secret", secret, "--state", m_folder.filePath("state.sqlite"),
                      "--keys", m_folder.filePath("keys.json")});
    }

    // How the program is stopped: in order (SIGTERM), or killed (SIGKILL), which leaves it no moment to
    // end.
    enum class Stop { Term, Kill };
    // Stops the program as `how` says and starts it again with the same arguments on the same port, as a
    // resident's server is restarted under the app: answers its origin (the same as before), or "" when
    // it did not start.
    QString startOver(Stop how = Stop::Term)
    {
        const QString port = QString::number(QUrl(m_origin).port());
        if (how == Stop::Kill && m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            testsupport::waitFor([&] { return m_process.state() == QProcess::NotRunning; });
        }
        stop();
        return start(m_arguments + QStringList{"--port", port});
    }

    bool running() const { return m_process.state() == QProcess::Running; }
    QString origin() const { return m_origin; }
    // What the program wrote on its error output so far (all of it once it has ended).
    QString errors()
    {
        m_errors += m_process.readAllStandardError();
        return QString::fromUtf8(m_errors);
    }
    // All it wrote so far, its standard output then its error output.
    QByteArray output()
    {
        m_output += m_process.readAllStandardOutput();
        errors();
        return m_output + m_errors;
    }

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
    QStringList m_arguments; // of the latest start
    QByteArray m_output;
    QByteArray m_errors;
    QString m_origin;
};
