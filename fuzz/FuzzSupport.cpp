#include "fuzz/FuzzSupport.h"

#include "app/common/AppEnvironment.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzsupport {
namespace {

struct Shared {
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<pf::SettingsStore> settings;
    std::unique_ptr<pf::CredentialStore> credentials;
    std::unique_ptr<AppEnvironment> environment;
};

// Lives until the process ends: libFuzzer leaves through exit(), after Qt's own globals are gone, so
// the application object must not be destroyed then.
Shared &shared()
{
    static Shared *const s = std::make_unique<Shared>().release();
    return *s;
}

} // namespace

void start(int *argc, char ***argv)
{
    Shared &s = shared();
    if (s.app)
        return;
    // The application object keeps the arguments it was given until the end of the process.
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    Q_UNUSED(argc);
    // In the temporary folder (tools/fuzz.sh gives each run one of its own and removes it afterwards): the
    // application object is never destroyed, so neither is this folder.
    s.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/halvio-fuzz-XXXXXX"));
    qputenv("XDG_DATA_HOME", (s.dir->path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (s.dir->path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (s.dir->path() + QStringLiteral("/cache")).toUtf8());
    s.app = std::make_unique<QCoreApplication>(appArgc, appArgv);
    pf::Log::setSink([](const QString &) {});
    s.settings = std::make_unique<pf::SettingsStore>(s.dir->path() + QStringLiteral("/UserDefaults.cbor"));
    pf::SettingsStore::setStandard(s.settings.get());
    pf::CredentialStore::Options options;
    options.backend = pf::CredentialStore::Backend::File;
    options.filePath = s.dir->path() + QStringLiteral("/private/credentials.json");
    s.credentials = std::make_unique<pf::CredentialStore>(options);
    pf::CredentialStore::setShared(s.credentials.get());
    // Requests the targets set off fail at once, without a network.
    s.environment = std::make_unique<AppEnvironment>(
        AppEnvironment::Config{QStringLiteral("fuzz://nowhere"), QStringLiteral("100001"),
                               QStringLiteral("Placeholder00000"), QString()});
    AppEnvironment::install(s.environment.get());
}

QString folder()
{
    return shared().dir->path();
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        require(false, "the fuzz folder is not writable");
    file.write(contents);
}

void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", what);
    std::abort();
}

} // namespace fuzzsupport
