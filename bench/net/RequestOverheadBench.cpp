// The cost of signing and screening one request, against a bare request to the same local server.
// Run both and compare: SignedScreenedPost / BarePost is the client's overhead as a ratio.
#include "app/common/AppEnvironment.h"
#include "app/common/LocalData.h"
#include "app/net/BaseHttpClient.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/http/HttpTransport.h"
#include "server/ApiServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QJsonObject kReply{{"result", 0}, {"name", "翠湖花园"}, {"list", QJsonArray{1, 2, 3}}};

// The server, the app's environment and stores, set up once for every benchmark of this binary.
struct Setup {
    Setup()
        : settings(QDir::tempPath() + "/halvio-bench-net-settings.cbor"), credentials(fileCredentials()),
          server({QStringLiteral("123456"), QStringLiteral("abcdEFGH12345678")})
    {
        pf::SettingsStore::setStandard(&settings);
        pf::CredentialStore::setShared(&credentials);
        server.listenLocal();
        server.setSignatureCheck(false); // the same server work on both roads
        server.on("POST", "/1.0/bench", server::ApiReply::json(kReply));
        AppEnvironment::Config config;
        config.apiBaseUrl = server.baseUrl();
        config.defaultKey = QStringLiteral("123456");
        config.defaultSecret = QStringLiteral("abcdEFGH12345678");
        environment = std::make_unique<AppEnvironment>(config);
        AppEnvironment::install(environment.get());
    }

    static pf::CredentialStore::Options fileCredentials()
    {
        pf::CredentialStore::Options options;
        options.backend = pf::CredentialStore::Backend::File;
        options.filePath = QDir::tempPath() + "/halvio-bench-net-credentials";
        return options;
    }

    pf::SettingsStore settings;
    pf::CredentialStore credentials;
    server::ApiServer server;
    std::unique_ptr<AppEnvironment> environment;
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

void runUntil(const bool &done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

void BarePost(benchmark::State &state)
{
    Setup &s = setup();
    const QString url = s.server.baseUrl() + "/1.0/bench";
    pf::HttpTransport &transport = s.environment->transport();
    for (auto _ : state) {
        bool done = false;
        transport.send(
            pf::HttpMethod::Post, url, {{"community_id", "1001"}}, nullptr,
            [&done](const pf::HttpResponse &response) {
                benchmark::DoNotOptimize(response.body.size());
                done = true;
            },
            [&done](const QString &, const pf::HttpError &) { done = true; });
        runUntil(done);
    }
}

void SignedScreenedPost(benchmark::State &state)
{
    setup();
    for (auto _ : state) {
        bool done = false;
        BaseHttpClient::httpPost(
            "/1.0/bench", {{"community_id", "1001"}}, nullptr,
            [&done](const QString &, const QJsonObject &reply) {
                benchmark::DoNotOptimize(reply.size());
                done = true;
            },
            [&done](const QString &, const pf::HttpError &) { done = true; });
        runUntil(done);
    }
}

// The client's own work alone: signing a path and screening a parsed reply.
void SignAndScreenOnly(benchmark::State &state)
{
    setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BaseHttpClient::getAuthUrl("/1.0/bench", 2));
        benchmark::DoNotOptimize(BaseHttpClient::screen(kReply));
    }
}

// Signing once the key exchange has stored the server's pair: the issued secret comes from the
// credentials store.
void SignWithIssuedSecret(benchmark::State &state)
{
    setup();
    LocalData::updateSigningPair(QStringLiteral("654321"), QStringLiteral("issuedSECRET0000"));
    for (auto _ : state)
        benchmark::DoNotOptimize(BaseHttpClient::getAuthUrl("/1.0/bench", 2));
    LocalData::updateSigningPair(QString(), QString());
}

} // namespace

BENCHMARK(BarePost)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(SignedScreenedPost)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(SignAndScreenOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(SignWithIssuedSecret)->Unit(benchmark::kMicrosecond);
