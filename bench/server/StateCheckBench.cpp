// A start of the server on a state file it reads whole before taking it (ApiServer::useStateFile and
// loadSamples: SQLite's integrity check, the pictures, and every row of every account read by its kind),
// on a file of one registered account beside files of 100 and 1,000. Each account holds a row of each of
// its kinds, so the time per account stays the same when the check grows with the accounts in a straight
// line.
#include "server/AccountBook.h"
#include "server/ApiServer.h"
#include "server/CommunityPlaces.h"
#include "server/SampleData.h"
#include "server/StateRoutes.h"
#include "server/StateStore.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

const QString kSample = QStringLiteral(HALVIO_SAMPLE_DIR);

// A state file of `count` registered accounts, each with the rows a run keeps of its own kinds as they
// start; made once per count. Answers "" when it could not be made.
QString stateFile(int count)
{
    static QTemporaryDir dir;
    static std::map<int, QString> made;
    if (const auto found = made.find(count); found != made.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("accounts-%1.sqlite").arg(count));
    QJsonObject accountSeed;
    if (!server::readStateSeed(server::AccountBook::name(), kSample, &accountSeed).isEmpty())
        return {};
    QJsonObject accounts;
    for (int i = 0; i < count; ++i)
        accounts.insert(QStringLiteral("137%1").arg(i, 8, 10, QLatin1Char('0')),
                        QJsonObject{{QStringLiteral("id"), QString::number(20001 + i)},
                                    {QStringLiteral("community"), QJsonObject()}});
    const QJsonObject accountRow{{QStringLiteral("accounts"), accounts},
                                 {QStringLiteral("sessions"), QJsonObject()},
                                 {QStringLiteral("nextUserId"), 20001 + count}};
    server::AccountBook book;
    book.load(accountSeed, server::CommunityPlaces(server::loadSampleFolder(kSample).files));
    book.restore(accountRow);
    QList<QPair<QString, QJsonObject>> rows{{server::AccountBook::name(), accountRow}};
    for (const QString &mobile : accounts.keys()) {
        server::ApiServer owner{server::ApiCredentials{}};
        for (const std::unique_ptr<server::StateRoutes> &kind : server::builtInStateRoutes()) {
            QJsonObject seed;
            if (kind->sharedByAccounts() || !server::readStateSeed(kind->name(), kSample, &seed).isEmpty())
                continue;
            kind->install(owner, book.seedFor(mobile, kind->name(), seed));
            if (const QJsonObject saved = kind->saved(); !saved.isEmpty())
                rows.append({kind->name() + QLatin1Char('@') + mobile, saved});
        }
    }
    server::StateStore store;
    if (!store.open(path).isEmpty() || !store.save(rows).isEmpty())
        return {};
    made.emplace(count, path);
    return path;
}

void StartOnStateFile(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = stateFile(count);
    if (path.isEmpty()) {
        state.SkipWithError("the state file could not be made");
        return;
    }
    for (auto _ : state) {
        server::ApiServer program{server::ApiCredentials{QStringLiteral("123456"), QStringLiteral("abcd")}};
        QString error = program.useStateFile(path);
        if (error.isEmpty())
            error = program.loadSamples(kSample).error;
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    // Seconds a start takes per account of the file.
    state.counters["per_account"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(StartOnStateFile)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
