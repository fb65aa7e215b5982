// holding-proxy: the tests' holding proxy run by hand, to try the app on a slow line in a window.
//
//   holding-proxy --target http://127.0.0.1:PORT [--port N] [--hold TEXT]...
//
// It prints "listening on http://127.0.0.1:N" (give that to the app as its server), then reads commands
// as lines on standard input:
//   hold TEXT      hold the replies of the requests sent from now on whose target or body holds TEXT
//   unhold [TEXT]  drop that rule, or every rule (held replies stay held)
//   release [TEXT] let the held replies go, or those whose request holds TEXT
//   held           list the held replies
//   rules          list the rules
//   quit           end (so does the end of the input)
// and prints a line for each reply it holds.
#include "tests/support/HoldingProxy.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <unistd.h>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

void say(const QString &line)
{
    out() << line << Qt::endl;
}

void command(HoldingProxy &proxy, const QString &line)
{
    const QString word = line.section(u' ', 0, 0);
    const QString text = line.section(u' ', 1).trimmed();
    if (word == u"hold" && !text.isEmpty()) {
        proxy.hold(text);
        say(QStringLiteral("holding replies of requests holding \"%1\"").arg(text));
    } else if (word == u"unhold") {
        proxy.stopHolding(text);
        say(QStringLiteral("rules: %1").arg(proxy.rules().join(QStringLiteral(", "))));
    } else if (word == u"release") {
        say(QStringLiteral("released %1").arg(proxy.release(text)));
    } else if (word == u"held") {
        const QStringList held = proxy.heldRequests();
        say(QStringLiteral("held %1").arg(held.size()));
        for (const QString &request : held)
            say(QStringLiteral("  ") + request);
    } else if (word == u"rules") {
        say(QStringLiteral("rules: %1").arg(proxy.rules().join(QStringLiteral(", "))));
    } else if (word == u"quit") {
        QCoreApplication::quit();
    } else if (!word.isEmpty()) {
        say(QStringLiteral("commands: hold TEXT, unhold [TEXT], release [TEXT], held, rules, quit"));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("An HTTP proxy on loopback that holds chosen replies."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("target"), QStringLiteral("The server, http://127.0.0.1:PORT."),
                      QStringLiteral("origin")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("The port to listen on (0: a free one)."),
                      QStringLiteral("port"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("hold"), QStringLiteral("A hold rule to start with (repeatable)."),
                      QStringLiteral("text")});
    parser.process(application);

    HoldingProxy proxy;
    const QString origin =
        proxy.start(QUrl(parser.value(QStringLiteral("target"))), quint16(parser.value("port").toUInt()));
    if (origin.isEmpty()) {
        QTextStream(stderr) << "cannot listen in front of \"" << parser.value(QStringLiteral("target"))
                            << "\" (a loopback http origin with a port is needed, and a free port)"
                            << Qt::endl;
        return 1;
    }
    for (const QString &rule : parser.values(QStringLiteral("hold")))
        proxy.hold(rule);
    QObject::connect(&proxy, &HoldingProxy::replyHeld, [&proxy](const QString &request) {
        say(QStringLiteral("held %1: %2").arg(proxy.heldCount()).arg(request));
    });
    say(QStringLiteral("listening on ") + origin);

    QByteArray input;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (size <= 0) {
            notifier.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        input.append(buffer, size);
        for (qsizetype end = input.indexOf('\n'); end >= 0; end = input.indexOf('\n')) {
            command(proxy, QString::fromUtf8(input.left(end)).trimmed());
            input.remove(0, end + 1);
        }
    });
    return application.exec();
}
