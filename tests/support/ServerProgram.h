// The built halvio-server program started as its own process, on ports of its own (`PortClaim`). Tests
// that talk to the real server program start one per test; the binary that includes this defines
// HALVIO_SERVER_PROGRAM.
#pragma once

#include "tests/support/PortClaim.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

class ServerProgram {
public:
    ServerProgram() = default;
    ServerProgram(const ServerProgram &) = delete;
    ServerProgram &operator=(const ServerProgram &) = delete;
    ~ServerProgram() { stop(); }

    // Starts the program with `arguments` after "--port <its port> --pages-port <its pages' port> --quiet"
    // (without "--quiet" when it is to print each request, for `requestLines`); answers its origin
    // ("http://127.0.0.1:<port>") once it listens, or "" when it did not start (then `errors()` and
    // `output()` say why). Every start listens on the same ports, which no other test takes meanwhile.
    QString start(const QStringList &arguments, bool printRequests = false)
    {
        m_arguments = arguments;
        m_origin.clear();
        m_process.setProgram(QStringLiteral(HALVIO_SERVER_PROGRAM));
        m_process.setArguments(QStringList{"--port", QString::number(m_port.port()), "--pages-port",
                                           QString::number(m_pagesPort.port())} +
                               (printRequests ? QStringList() : QStringList{"--quiet"}) + arguments);
        // What an earlier run of this program wrote stays in the output, but its port is not this run's.
        const qsizetype runStart = m_output.size();
        m_runStart = runStart;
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
    // resident's server is restarted under the app (printing each request when `printRequests`, for
    // `requestLines`): answers its origin (the same as before), or "" when it did not start. A program
    // already stopped is only started again. `changed` options follow the arguments, in place of the
    // same options given before (a clock of another time, say).
    QString startOver(Stop how = Stop::Term, const QStringList &changed = {}, bool printRequests = false)
    {
        const QString port = QString::number(QUrl(m_origin).port());
        if (how == Stop::Kill && m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            testsupport::waitFor([&] { return m_process.state() == QProcess::NotRunning; });
        }
        stop();
        return start(m_arguments + changed + QStringList{"--port", port}, printRequests);
    }

    bool running() const { return m_process.state() == QProcess::Running; }
    QString origin() const { return m_origin; }
    // The status the program ended with; nothing while it runs, when it could not start or a signal ended it.
    std::optional<int> exitCode() const
    {
        if (m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit ||
            m_process.error() == QProcess::FailedToStart)
            return std::nullopt;
        return m_process.exitCode();
    }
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

    // The requests this run answered as it printed them ("POST /1.0/auth -> 200"), in their order, every
    // one answered before the call among them: the program prints each request before it answers it, so
    // once a request of the test's own shows, all before it have. The program was started printing them.
    QStringList requestLines()
    {
        const QByteArray mark = "/1.0/ts?ts=0&printed=" + QByteArray::number(++m_marks);
        const QByteArray printed = QByteArray("GET ") + mark + ' ';
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(QUrl(m_origin).port()));
        if (!testsupport::waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
            return {};
        socket.write(printed + "HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        qsizetype end = -1;
        if (!testsupport::waitFor([&] {
                output();
                end = m_output.indexOf(printed, m_runStart);
                return end >= 0;
            }))
            return {};
        QStringList lines;
        for (const QByteArray &line : m_output.mid(m_runStart, end - m_runStart).split('\n')) {
            if (line.contains(" -> ") && !line.contains("&printed="))
                lines.append(QString::fromUtf8(line));
        }
        return lines;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        testsupport::waitFor([&] { return m_process.state() == QProcess::NotRunning; });
    }

private:
    PortClaim m_port;
    PortClaim m_pagesPort;
    QTemporaryDir m_folder;
    QProcess m_process;
    QStringList m_arguments; // of the latest start
    QByteArray m_output;
    QByteArray m_errors;
    QString m_origin;
    qsizetype m_runStart = 0; // where this run's output starts
    int m_marks = 0;          // the requests `requestLines` sent
};
