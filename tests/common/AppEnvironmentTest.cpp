/*
 * Checks AppEnvironment's handling of configured addresses. Any number of trailing slashes is
 * stripped from the API base URL. A service address is read from the settings and trimmed of
 * whitespace, and it falls back to the given default when the setting is unset, blank or not text.
 */
#include "app/common/AppEnvironment.h"

#include "tests/common/StoreFixture.h"

class AppEnvironmentTest : public StoreFixture {};

TEST_F(AppEnvironmentTest, TheApiOriginLosesItsTrailingSlashesOnce)
{
    for (const char *configured :
         {"http://127.0.0.1:8931", "http://127.0.0.1:8931/", "http://127.0.0.1:8931///"}) {
        AppEnvironment::Config config;
        config.apiBaseUrl = QString::fromLatin1(configured);
        // Three trailing slashes are removed as fully as one, leaving the bare origin.
        EXPECT_EQ(AppEnvironment(config).apiBaseUrl(), "http://127.0.0.1:8931") << configured;
    }
}

TEST_F(AppEnvironmentTest, ServiceAddressesAreTrimmedSettingsOrTheirFallback)
{
    const QString key = AppEnvironment::kPolicyPageKey;
    // Nothing is stored yet, so the fallback comes back.
    EXPECT_EQ(AppEnvironment::serviceAddress(key, "http://fallback"), "http://fallback");
    const struct {
        QVariant stored;
        QString expected;
    } cases[] = {
        {QStringLiteral("  https://pages.example/policy \n"), "https://pages.example/policy"},
        {QStringLiteral("   "), "http://fallback"},
        {42, "http://fallback"},
    };
    for (const auto &c : cases) {
        // The stored 42 is not text, so it gives the fallback, just as the blank string does.
        settings.setValue(key, c.stored);
        EXPECT_EQ(AppEnvironment::serviceAddress(key, "http://fallback"), c.expected)
            << c.stored.toString().toStdString();
    }
}
