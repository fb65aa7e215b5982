// What the app's shared objects reach outside themselves: the API server's base URL, the built-in signing
// key and secret, the HTTP transports and the network watcher. The app sets one up at start from the
// build's configuration and its settings; tests point one at the in-process server. The settings,
// credentials, cache and clock are the platform's shared ones (tests give each its own data folder and a
// virtual scheduler).
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace pf {
class HttpTransport;
} // namespace pf

class AppEnvironment {
public:
    struct Config {
        // A plain-HTTP or HTTPS origin without a path, e.g. "http://127.0.0.1:8931".
        QString apiBaseUrl;
        // Sign every request until the first key exchange stores the server's pair.
        QString defaultKey;
        QString defaultSecret;
        // The reverse-geocoding service's base URL; empty when none is configured.
        QString geocodeBaseUrl;
    };

    // The settings keys of the configuration, read by `fromSettings`.
    static inline const QString kBaseUrlKey = QStringLiteral("HALVIO_API_BASE_URL");
    static inline const QString kApiKeyKey = QStringLiteral("HALVIO_API_KEY");
    static inline const QString kApiSecretKey = QStringLiteral("HALVIO_API_SECRET");
    static inline const QString kGeocodeBaseUrlKey = QStringLiteral("HALVIO_GEOCODE_BASE_URL");

    // The settings keys of the other service addresses, read through `serviceAddress`.
    // The agreement site's origin; the API server's origin when unset.
    static inline const QString kAgreementBaseUrlKey = QStringLiteral("HALVIO_AGREEMENT_BASE_URL");
    // The default policy page and the partner's QR-payment page.
    static inline const QString kPolicyPageKey = QStringLiteral("HALVIO_POLICY_PAGE_URL");
    static inline const QString kQrPayPageKey = QStringLiteral("HALVIO_QRPAY_PAGE_URL");
    // Hosts whose pages may use the photo bridge: a list of names, or one text of names separated by
    // commas or blanks.
    static inline const QString kTrustedHostsKey = QStringLiteral("HALVIO_WEB_TRUSTED_HOSTS");
    // The weather service's base URL.
    static inline const QString kWeatherBaseUrlKey = QStringLiteral("HALVIO_WEATHER_BASE_URL");
    // The Tenpay gateway's scheme and host; the API server's origin when unset.
    static inline const QString kTenpayGatewayOriginKey = QStringLiteral("HALVIO_TENPAY_GATEWAY_ORIGIN");

    explicit AppEnvironment(const Config &config);
    ~AppEnvironment();
    AppEnvironment(const AppEnvironment &) = delete;
    AppEnvironment &operator=(const AppEnvironment &) = delete;

    // The build's configuration (base URL, key and secret defaults) overridden by whatever the settings
    // store holds under the keys above.
    static Config configFromSettings();
    static Config buildConfig();

    // The installed environment. When none was installed, one made from the build's configuration and the
    // settings on first use, which ends at the shutdown point.
    static AppEnvironment &current();
    // Installs `environment` (not owned) as the current one; nullptr returns to the default one.
    static void install(AppEnvironment *environment);

    // The text the settings hold under `key`, trimmed; `fallback` when there is none or it is blank.
    static QString serviceAddress(const QString &key, const QString &fallback = QString());
    // `address` without its trailing "/" characters.
    static QString withoutTrailingSlash(QString address);
    // Whether two addresses share scheme, host and port (80 or 443 when none is written).
    static bool sameOrigin(const QUrl &a, const QUrl &b);

    // The API server's origin, without a trailing "/" whatever the configuration held.
    const QString &apiBaseUrl() const { return m_config.apiBaseUrl; }
    const QString &defaultKey() const { return m_config.defaultKey; }
    const QString &defaultSecret() const { return m_config.defaultSecret; }
    // Without a trailing "/" either.
    const QString &geocodeBaseUrl() const { return m_config.geocodeBaseUrl; }

    // Requests of the shared client: 30 s inactivity time-out, cancellable.
    pf::HttpTransport &transport() const { return *m_transport; }
    // Multipart uploads: the platform's default time-out, outside cancelling.
    pf::HttpTransport &uploadTransport() const { return *m_uploadTransport; }

    // What `Utility::connectedToNetwork` asks (the app wires the platform's reachability watcher in);
    // none means reachable.
    bool isReachable() const { return !m_reachable || m_reachable(); }
    void setReachable(std::function<bool()> reachable) { m_reachable = std::move(reachable); }

private:
    Config m_config;
    std::unique_ptr<pf::HttpTransport> m_transport;
    std::unique_ptr<pf::HttpTransport> m_uploadTransport;
    std::function<bool()> m_reachable;
};
