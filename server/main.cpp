// halvio-server: the local API server with the sample data, for the demo and for trying the app by hand.
#include "server/ApiServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>
#include <optional>

namespace {

void say(const QString &line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The key pairs the server has issued, kept in `path` so that an app which stored one still signs
// acceptably after the server restarts.
void loadIssued(server::ApiServer &apiServer, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonArray pairs = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &pair : pairs) {
        const QString key = pair[QStringLiteral("key")].toString();
        const QString secret = pair[QStringLiteral("secret")].toString();
        if (!key.isEmpty() && !secret.isEmpty())
            apiServer.acceptIssued({key, secret});
    }
}

void saveIssued(const server::ApiServer &apiServer, const QString &path)
{
    QJsonArray pairs;
    for (const server::ApiCredentials &pair : apiServer.issuedCredentials())
        pairs.append(QJsonObject{{QStringLiteral("key"), pair.key}, {QStringLiteral("secret"), pair.secret}});
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
    file.commit();
}

// The port `option` gives, or nothing, said on the error output, when it is no number from 0 to 65535.
std::optional<quint16> portValue(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    bool ok = false;
    const uint port = parser.value(option).toUInt(&ok);
    if (ok && port <= 65535)
        return quint16(port);
    std::fprintf(stderr, "halvio-server: --%s needs a number from 0 to 65535\n",
                 qPrintable(option.names().constFirst()));
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("halvio-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local API server with sample data, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: any free)."),
                                        QStringLiteral("N"), QStringLiteral("8931"));
    const QCommandLineOption pagesPortOption(
        QStringLiteral("pages-port"),
        QStringLiteral("Port the pages listen on when the state file keeps none (0: any free)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption sampleOption(QStringLiteral("sample"),
                                          QStringLiteral("Folder of sample route files."),
                                          QStringLiteral("DIR"), QStringLiteral(HALVIO_SAMPLE_DIR));
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("Built-in API key."),
                                       QStringLiteral("KEY"), QStringLiteral(HALVIO_API_KEY));
    const QCommandLineOption secretOption(QStringLiteral("secret"),
                                          QStringLiteral("Built-in signing secret."),
                                          QStringLiteral("SECRET"), QStringLiteral(HALVIO_API_SECRET));
    const QCommandLineOption clockOption(
        QStringLiteral("clock-window"),
        QStringLiteral("Refuse signatures whose ts is further than this many "
                       "seconds from the server's clock."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption nowOption(
        QStringLiteral("clock"),
        QStringLiteral("Hold the server's clock at SECONDS since 1970 (the times it gives orders and "
                       "records), as tests do; without it the server keeps the real time."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption keysOption(
        QStringLiteral("keys"),
        QStringLiteral("Keep the key pairs the server issues in FILE, and accept "
                       "those already there."),
        QStringLiteral("FILE"));
    const QCommandLineOption stateOption(
        QStringLiteral("state"),
        QStringLiteral("Keep what residents change (orders, addresses, repairs, …) in the SQLite "
                       "file FILE, seeded from the samples when it is new; without it the state "
                       "starts from the samples every run."),
        QStringLiteral("FILE"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"),
                                         QStringLiteral("Do not print each request."));
    parser.addOptions({portOption, pagesPortOption, sampleOption, keyOption, secretOption, clockOption,
                       nowOption, keysOption, stateOption, quietOption});
    parser.process(app);

    const std::optional<quint16> port = portValue(parser, portOption);
    if (!port)
        return 2;
    const std::optional<quint16> pagesPort = portValue(parser, pagesPortOption);
    if (!pagesPort)
        return 2;

    server::ApiServer apiServer({parser.value(keyOption), parser.value(secretOption)});
    if (parser.isSet(clockOption)) {
        bool ok = false;
        const int seconds = parser.value(clockOption).toInt(&ok);
        if (!ok || seconds < 0) {
            std::fprintf(stderr, "halvio-server: --clock-window needs a number of seconds\n");
            return 2;
        }
        apiServer.setClockWindow(seconds);
    }

    if (parser.isSet(nowOption)) {
        bool ok = false;
        const qint64 seconds = parser.value(nowOption).toLongLong(&ok);
        if (!ok || seconds < 0) {
            std::fprintf(stderr, "halvio-server: --clock needs a number of seconds since 1970\n");
            return 2;
        }
        apiServer.setClock([seconds] { return seconds; });
    }

    if (parser.isSet(stateOption)) {
        if (const QString error = apiServer.useStateFile(parser.value(stateOption)); !error.isEmpty()) {
            std::fprintf(stderr, "halvio-server: cannot open the state file %s\n", qPrintable(error));
            return 1;
        }
    }
    const server::SampleLoad load = apiServer.loadSamples(parser.value(sampleOption));
    if (!load.error.isEmpty()) {
        std::fprintf(stderr, "halvio-server: %s\n", qPrintable(load.error));
        return 1;
    }
    for (const server::SampleFile &file : load.files)
        say(QStringLiteral("halvio-server: loaded %1 (%2 routes)")
                .arg(file.path, QString::number(file.routes.size())));
    if (load.files.isEmpty())
        say(QStringLiteral("halvio-server: no sample files in %1").arg(parser.value(sampleOption)));

    if (!apiServer.listenLocal(*port, *pagesPort)) {
        std::fprintf(stderr, "halvio-server: cannot listen on 127.0.0.1:%u\n", unsigned(*port));
        return 1;
    }
    say(QStringLiteral("halvio-server: listening on %1").arg(apiServer.baseUrl()));

    if (parser.isSet(keysOption)) {
        const QString keys = parser.value(keysOption);
        loadIssued(apiServer, keys);
        QObject::connect(&apiServer, &server::ApiServer::requestRecorded,
                         [&apiServer, keys](const server::RecordedRequest &request) {
                             if (request.path == QLatin1String("/1.0/auth"))
                                 saveIssued(apiServer, keys);
                         });
    }
    if (!parser.isSet(quietOption)) {
        QObject::connect(&apiServer, &server::ApiServer::requestRecorded,
                         [](const server::RecordedRequest &request) {
                             say(QStringLiteral("%1 %2 -> %3")
                                     .arg(QString::fromLatin1(request.method), request.target,
                                          QString::number(request.status)));
                         });
    }
    return app.exec();
}
