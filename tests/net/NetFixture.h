// Each test talks over real HTTP to an in-process API server that knows the built-in key and secret; the
// app's environment points at it, with a fresh settings store and a virtual clock.
#pragma once

#include "app/common/AppEnvironment.h"
#include "app/net/BaseHttpClient.h"
#include "app/net/LogInRenewal.h"
#include "server/ApiServer.h"
#include "tests/common/StoreFixture.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <memory>
#include <optional>

inline const QString kKey = QStringLiteral("123456");
inline const QString kSecret = QStringLiteral("abcdEFGH12345678");

// What a request's closures delivered.
struct Outcome {
    int calls = 0;
    QString url;
    QJsonValue reply;
    std::optional<pf::HttpError> error;

    bool succeeded() const { return calls == 1 && !error; }
    QString message() const { return error ? error->description : QString(); }
};

class NetFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(server.listenLocal(), 0);
        AppEnvironment::Config config;
        config.apiBaseUrl = server.baseUrl();
        config.defaultKey = kKey;
        config.defaultSecret = kSecret;
        environment = std::make_unique<AppEnvironment>(config);
        AppEnvironment::install(environment.get());
    }
    void TearDown() override
    {
        // A silent log-in or a key exchange the test left under way ends with it, and so does the mark
        // of a resident who left.
        LogInRenewal::shared().forget();
        BaseHttpClient::forget();
        AppEnvironment::install(nullptr);
    }

    // Logs the app's signing pair in on the server as `mobile`: the server acts for the account a
    // request's key logged in as. The log-in leaves the request log empty again, for the tests that read
    // what the screens send.
    void logInOnServer(const QString &mobile = QStringLiteral("13800138000"))
    {
        std::optional<bool> loggedIn;
        BaseHttpClient::httpPost(
            QStringLiteral("/1.0/customer/login"), {{"username", mobile}, {"password", "123456"}}, nullptr,
            [&loggedIn](const QString &, const QJsonObject &) { loggedIn = true; },
            [&loggedIn](const QString &, const pf::HttpError &) { loggedIn = false; });
        ASSERT_TRUE(testsupport::waitFor([&] { return loggedIn.has_value(); }));
        ASSERT_TRUE(*loggedIn);
        server.clearRequests();
    }

    BaseHttpClient::Suc suc()
    {
        return [o = outcome](const QString &url, const QJsonObject &reply) {
            ++o->calls;
            o->url = url;
            o->reply = reply;
        };
    }
    BaseHttpClient::RawSuc rawSuc()
    {
        return [o = outcome](const QString &url, const QJsonValue &reply) {
            ++o->calls;
            o->url = url;
            o->reply = reply;
        };
    }
    BaseHttpClient::Failure failure()
    {
        return [o = outcome](const QString &url, const pf::HttpError &error) {
            ++o->calls;
            o->url = url;
            o->error = error;
        };
    }

    // Waits for the first closure, then lets any stray second one arrive.
    const Outcome &finish()
    {
        EXPECT_TRUE(testsupport::waitFor([this] { return outcome->calls > 0; }));
        QCoreApplication::processEvents();
        return *outcome;
    }

    // Waits until the server has seen `count` requests.
    void waitForRequests(int count)
    {
        EXPECT_TRUE(testsupport::waitFor([this, count] { return server.requests().size() >= count; }));
    }

    const server::RecordedRequest &lastRequest() const { return server.requests().last(); }

    static QJsonObject json(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

    server::ApiServer server{{kKey, kSecret}};
    std::unique_ptr<AppEnvironment> environment;
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
};
