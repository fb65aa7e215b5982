/*
 * Builds the program's start-up settings in layers and then stores them for the app. Build-time
 * defaults come first, then a JSON file, then the secret from the environment, then the
 * command-line options. Each later layer overrides the earlier ones. The file and the options both
 * go through merge, so both are held to the same kind and range checks. The server and camera
 * folder are checked only after every layer is in. apply() must run after a successful parse: it
 * writes the settings, the gateway and agreement addresses derived from the server, and the screen
 * and version choices.
 */
#include "app/program/AppConfig.h"

#include "app/common/AppEnvironment.h"
#include "platform/device/StandInUnionPayPlugin.h"
#include "platform/device/StandInWeChat.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Screen.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The signing secret, read from the environment so it need not be on the command line.
constexpr char kSecretVariable[] = "HALVIO_API_SECRET";

// A key that is absent leaves `*out` as it was and counts as success, so an earlier layer's value
// survives. A key present with a non-string value, including null, fails and names the key.
bool text(const QJsonObject &object, const char *key, QString *out, QString *error)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    if (!value.isString()) {
        *error = QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key));
        return false;
    }
    *out = value.toString();
    return true;
}

bool validServer(const QString &server)
{
    const QUrl url(server, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty() &&
           (url.path().isEmpty() || url.path() == u"/") && !url.hasQuery();
}

} // namespace

bool AppConfig::merge(const QJsonObject &object, AppConfig *config, QString *error)
{
    // The `||` chain stops at the first bad key, but the keys before it have already been written
    // into `config`. On failure the caller therefore holds a partly merged config.
    if (!text(object, "server", &config->server, error) || !text(object, "apiKey", &config->apiKey, error) ||
        !text(object, "apiSecret", &config->apiSecret, error) ||
        !text(object, "systemVersion", &config->systemVersion, error) ||
        !text(object, "screenshots", &config->screenshotsDir, error) ||
        !text(object, "pushFolder", &config->pushFolder, error) ||
        !text(object, "contacts", &config->contactsFile, error) ||
        !text(object, "pickerImage", &config->pickerImage, error) ||
        !text(object, "cameraFolder", &config->cameraFolder, error))
        return false;
    // The check reads `config->systemVersion` after the merge, not the key itself, so it runs on
    // every merge. The default "7.0" passes when the key is absent. "6.1" passes, while "7",
    // "7.0.1" and "1000.0" fail.
    static const QRegularExpression versionNumber(QStringLiteral("^[0-9]{1,3}\\.[0-9]{1,3}$"));
    if (!versionNumber.match(config->systemVersion).hasMatch()) {
        *error = QStringLiteral("\"systemVersion\" must be a version number such as 6.1 or 7.0, not \"%1\"")
                     .arg(config->systemVersion);
        return false;
    }
    const QJsonValue height = object.value(QLatin1String("screenHeight"));
    if (!height.isUndefined()) {
        // A non-number value reads as 0 and is refused, including the text "568". Only exactly 480
        // or 568 are accepted.
        if (height.toInt() != 480 && height.toInt() != 568) {
            *error = QStringLiteral("\"screenHeight\" must be 480 or 568");
            return false;
        }
        config->screenHeight = height.toInt();
    }
    const QJsonValue scale = object.value(QLatin1String("windowScale"));
    if (!scale.isUndefined()) {
        // The range 0.25…4 is inclusive, and the value must be a JSON number. Text that the
        // command line could not read as a number arrives here as a string and is refused.
        if (!scale.isDouble() || scale.toDouble() < 0.25 || scale.toDouble() > 4) {
            *error = QStringLiteral("\"windowScale\" must be a number from 0.25 to 4");
            return false;
        }
        config->windowScale = scale.toDouble();
    }
    // Settings are merged key by key rather than replaced, so a later layer adds keys or overrides
    // them while earlier keys stay. A later layer cannot remove a key.
    const QJsonValue settings = object.value(QLatin1String("settings"));
    if (!settings.isUndefined()) {
        if (!settings.isObject()) {
            *error = QStringLiteral("\"settings\" must be an object");
            return false;
        }
        const QJsonObject values = settings.toObject();
        for (auto it = values.begin(); it != values.end(); ++it)
            config->settings.insert(it.key(), it.value());
    }
    return true;
}

bool AppConfig::parse(const QStringList &arguments, AppConfig *config, QString *error)
{
    // Every option takes a value, and an unknown option makes the parse fail with the parser's
    // message.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The residents' app, against an API server."));
    parser.addHelpOption();
    const QCommandLineOption configOption(
        QStringLiteral("config"), QStringLiteral("Configuration file (JSON)."), QStringLiteral("FILE"));
    const QCommandLineOption serverOption(QStringLiteral("server"), QStringLiteral("API server base URL."),
                                          QStringLiteral("URL"));
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("Built-in API key."),
                                       QStringLiteral("KEY"));
    const QCommandLineOption secretOption(
        QStringLiteral("secret"),
        QStringLiteral("Built-in signing secret. Other users can read the command line in the process list: "
                       "give it as \"apiSecret\" in the configuration file or in the environment variable "
                       "%1 instead.")
            .arg(QLatin1String(kSecretVariable)),
        QStringLiteral("SECRET"));
    const QCommandLineOption versionOption(QStringLiteral("system-version"),
                                           QStringLiteral("System version to act as (e.g. 6.1, 7.0)."),
                                           QStringLiteral("VERSION"));
    const QCommandLineOption heightOption(QStringLiteral("screen-height"),
                                          QStringLiteral("Screen height in points: 480 or 568."),
                                          QStringLiteral("POINTS"));
    const QCommandLineOption scaleOption(
        QStringLiteral("window-scale"),
        QStringLiteral("Pixels per point of the window, 0.25 to 4 (fitted to the screen unless given)."),
        QStringLiteral("SCALE"));
    const QCommandLineOption shotsOption(QStringLiteral("screenshots"),
                                         QStringLiteral("Render the first screens to PNG files in DIR."),
                                         QStringLiteral("DIR"));
    const QCommandLineOption pushOption(
        QStringLiteral("push-folder"),
        QStringLiteral("Deliver push payloads dropped into DIR as JSON files."), QStringLiteral("DIR"));
    const QCommandLineOption contactsOption(QStringLiteral("contacts"),
                                            QStringLiteral("Contacts of the address book, as a vCard file."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption pickerOption(QStringLiteral("picker-image"),
                                          QStringLiteral("Picture the image picker answers with."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption cameraOption(
        QStringLiteral("camera-folder"),
        QStringLiteral("Pictures in DIR the camera can be pointed at, chosen by name when a scanner opens."),
        QStringLiteral("DIR"));
    parser.addOptions({configOption, serverOption, keyOption, secretOption, versionOption, heightOption,
                       scaleOption, shotsOption, pushOption, contactsOption, pickerOption, cameraOption});
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Help ends the parse with false and the help text in `error`, so start-up goes no further
    // than printing it.
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return false;
    }

    // These built-in values are the lowest layer, and they are still subject to the server check
    // at the end.
    const AppEnvironment::Config built = AppEnvironment::buildConfig();
    config->server = built.apiBaseUrl;
    config->apiKey = built.defaultKey;
    config->apiSecret = built.defaultSecret;

    // The standard path is used only when the file exists there. A file named by --config that
    // cannot be opened is an error.
    QString file = parser.value(configOption);
    if (file.isEmpty()) {
        const QString standard = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/halvio/halvio.json");
        if (QFile::exists(standard))
            file = standard;
    }
    if (!file.isEmpty()) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(file);
            return false;
        }
        const QByteArray content = in.readAll();
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
        // The JSON reader takes only an object or a list at the top; a lone text or number is valid JSON
        // all the same, and is named as what it is.
        if (parseError.error != QJsonParseError::NoError &&
            QJsonDocument::fromJson('[' + content + ']').isArray()) {
            *error = QStringLiteral("%1 must hold a JSON object {…}, not a bare value").arg(file);
            return false;
        }
        // A syntax error is reported with the parser's message and byte offset, for example "…:
        // unterminated object at byte 57".
        if (parseError.error != QJsonParseError::NoError) {
            *error = QStringLiteral("%1 is not valid JSON: %2 at byte %3")
                         .arg(file, parseError.errorString())
                         .arg(parseError.offset);
            return false;
        }
        // Reaching this point means the JSON parsed but is not an object, which in practice means
        // a top-level list.
        if (!document.isObject()) {
            *error = QStringLiteral("%1 must hold a JSON object {…}, not %2")
                         .arg(file, document.isArray() ? QStringLiteral("a list [...]")
                                                       : QStringLiteral("a bare value"));
            return false;
        }
        // The file's path is put in front of merge's message, e.g.
        // "/home/u/.config/halvio/halvio.json: \"screenHeight\" must be 480 or 568".
        if (!merge(document.object(), config, error)) {
            *error = file + QStringLiteral(": ") + *error;
            return false;
        }
    }

    // The environment, out of sight of other users, comes before the command line.
    if (const QString secret = qEnvironmentVariable(kSecretVariable); !secret.isEmpty())
        config->apiSecret = secret;

    // The options are gathered into an object with the file's key names so they pass the same
    // checks in merge. Because this happens after the environment read, --secret overrides
    // HALVIO_API_SECRET.
    QJsonObject given;
    const std::pair<const QCommandLineOption *, const char *> texts[] = {
        {&serverOption, "server"},         {&keyOption, "apiKey"},         {&secretOption, "apiSecret"},
        {&versionOption, "systemVersion"}, {&shotsOption, "screenshots"},  {&pushOption, "pushFolder"},
        {&contactsOption, "contacts"},     {&pickerOption, "pickerImage"}, {&cameraOption, "cameraFolder"}};
    for (const auto &[option, key] : texts) {
        if (parser.isSet(*option))
            given.insert(QLatin1String(key), parser.value(*option));
    }
    // A height that is not a number becomes 0 here, so merge refuses it instead of keeping the old
    // value.
    if (parser.isSet(heightOption))
        given.insert(QStringLiteral("screenHeight"), parser.value(heightOption).toInt());
    if (parser.isSet(scaleOption)) {
        bool number = false;
        const double scale = parser.value(scaleOption).toDouble(&number);
        // Unreadable text is passed on as text rather than as 0, so the error names the kind that
        // was wrong.
        given.insert(QStringLiteral("windowScale"),
                     number ? QJsonValue(scale) : QJsonValue(parser.value(scaleOption)));
    }
    // Errors from the command line get no file prefix.
    if (!merge(given, config, error))
        return false;

    // The server is checked only once all layers are in. A bad server in the file is therefore
    // fine when --server replaces it.
    if (!validServer(config->server)) {
        *error = QStringLiteral("the server must be an http or https origin, not \"%1\"").arg(config->server);
        return false;
    }
    // The folder is checked only when one is given. A path that is missing or names a plain file
    // fails.
    if (!config->cameraFolder.isEmpty() && !QFileInfo(config->cameraFolder).isDir()) {
        *error = QStringLiteral("the camera's folder \"%1\" is not a folder").arg(config->cameraFolder);
        return false;
    }
    return true;
}

void AppConfig::apply() const
{
    pf::SettingsStore &store = pf::SettingsStore::standard();
    for (auto it = settings.begin(); it != settings.end(); ++it)
        store.setJsonValue(it.key(), it.value());
    // The UnionPay stand-in settles orders on the plug-in gateway of the server the app talks to.
    if (!settings.contains(QLatin1String(pf::StandInUnionPayPlugin::kGatewaySetting)))
        store.setValue(QLatin1String(pf::StandInUnionPayPlugin::kGatewaySetting),
                       QString(server + "/unionpay/gateway"));
    // WeChat's stand-in asks for and pays the orders of its pay requests on the server's WeChat gateway.
    if (!settings.contains(QLatin1String(pf::StandInWeChat::kGatewaySetting)))
        store.setValue(QLatin1String(pf::StandInWeChat::kGatewaySetting),
                       QString(server + "/wechat/gateway"));
    // The agreement pages are the server's own.
    if (!settings.contains(AppEnvironment::kAgreementBaseUrlKey))
        store.setValue(AppEnvironment::kAgreementBaseUrlKey, server);
    pf::Screen::setHeight(screenHeight);
    pf::Screen::setSystemVersion(systemVersion);
}
