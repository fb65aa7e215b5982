// The bytes of the configuration file: the program either takes them, with every value within its
// bounds, or refuses them with a message that says what is wrong.
#include "app/program/AppConfig.h"
#include "fuzz/FuzzSupport.h"

#include <QRegularExpression>

using fuzzsupport::require;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzsupport::folder() + QStringLiteral("/config/halvio-fuzz.json");
    fuzzsupport::writeFile(path, fuzzsupport::bytes(data, size));
    AppConfig config;
    QString error;
    if (!AppConfig::parse({QStringLiteral("halvio"), QStringLiteral("--config"), path}, &config, &error)) {
        require(!error.trimmed().isEmpty(), "a refusal says why");
        require(!error.contains(QLatin1String("no error occurred")), "a refusal names a real fault");
        return 0;
    }
    static const QRegularExpression version(QStringLiteral("^[0-9]+\\.[0-9]+$"));
    require(version.match(config.systemVersion).hasMatch(), "the system version is a number like 7.0");
    require(config.screenHeight == 480 || config.screenHeight == 568, "the screen height is 480 or 568");
    require(!config.server.isEmpty(), "a server is given");
    return 0;
}
