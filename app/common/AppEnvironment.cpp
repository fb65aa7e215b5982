/*
 * Assembles the environment from compile-time values overridden by non-blank settings, owns its
 * two HTTP transports, and keeps one process-wide pointer that `install` sets, `current` reads and
 * the destructor clears. `current` prefers the installed environment and otherwise builds a
 * default one once, on first use. Base URLs are normalized in the constructor, so the accessors
 * never return a trailing "/".
 */
#include "app/common/AppEnvironment.h"

#include "app/common/Defaults.h"
#include "platform/foundation/Shutdown.h"
#include "platform/http/HttpTransport.h"

namespace {

// The platform's default time-out of requests outside the shared client.
constexpr std::chrono::milliseconds kUploadTimeout{60000};

// One pointer shared by install, current and the destructor; it starts null, which makes current
// use the default.
AppEnvironment *&installed()
{
    static AppEnvironment *environment = nullptr;
    return environment;
}

// The stored text is returned untrimmed: "  " gives the fallback, while " x " stays " x ".
QString settingOr(const QString &key, const QString &fallback)
{
    const QJsonValue stored = defaults::value(key);
    return stored.isString() && !stored.toString().trimmed().isEmpty() ? stored.toString() : fallback;
}

} // namespace

AppEnvironment::AppEnvironment(const Config &config)
    : m_config(config), m_transport(std::make_unique<pf::HttpTransport>()),
      m_uploadTransport(std::make_unique<pf::HttpTransport>())
{
    m_config.apiBaseUrl = withoutTrailingSlash(m_config.apiBaseUrl);
    m_config.geocodeBaseUrl = withoutTrailingSlash(m_config.geocodeBaseUrl);
    // Only the upload transport gets a time-out here (60 s); the shared one keeps whatever
    // HttpTransport sets.
    m_uploadTransport->setTimeout(kUploadTimeout);
}

AppEnvironment::~AppEnvironment()
{
    // Clears the pointer only if it still names this object, so destroying an environment that was
    // already replaced leaves the newer one installed.
    if (installed() == this)
        installed() = nullptr;
}

AppEnvironment::Config AppEnvironment::buildConfig()
{
    Config config;
    config.apiBaseUrl = QStringLiteral(HALVIO_API_BASE_URL);
    config.defaultKey = QStringLiteral(HALVIO_API_KEY);
    config.defaultSecret = QStringLiteral(HALVIO_API_SECRET);
    return config;
}

AppEnvironment::Config AppEnvironment::configFromSettings()
{
    Config config = buildConfig();
    config.apiBaseUrl = settingOr(kBaseUrlKey, config.apiBaseUrl);
    config.defaultKey = settingOr(kApiKeyKey, config.defaultKey);
    config.defaultSecret = settingOr(kApiSecretKey, config.defaultSecret);
    config.geocodeBaseUrl = settingOr(kGeocodeBaseUrlKey, config.geocodeBaseUrl);
    return config;
}

// Once built, the default stays for the rest of the run; install(nullptr) later returns to that
// same object.
AppEnvironment &AppEnvironment::current()
{
    if (installed() != nullptr)
        return *installed();
    // Its transports run network threads: it ends at the shutdown point, before the application object goes.
    static pf::EndsAtShutdown<AppEnvironment> fallback(
        [] { return std::make_unique<AppEnvironment>(configFromSettings()); });
    return fallback.get();
}

void AppEnvironment::install(AppEnvironment *environment)
{
    installed() = environment;
}

QString AppEnvironment::serviceAddress(const QString &key, const QString &fallback)
{
    const QJsonValue stored = defaults::value(key);
    const QString text = stored.isString() ? stored.toString().trimmed() : QString();
    return text.isEmpty() ? fallback : text;
}

bool AppEnvironment::sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// Loops, so "a//" becomes "a" and "/" becomes empty.
QString AppEnvironment::withoutTrailingSlash(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
