/*
 * Times the settings store and the text helpers on realistic small data: archiving a four-field
 * record into a store pre-filled with 40 keys and reading it back, storing a map, reading a
 * string, formatting with mixed placeholders and describing reply values.
 */
#include "platform/foundation/Archive.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/SettingsStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Record {
    QString id, mobile, communityName, room;
    void encodeWithCoder(pf::ArchiveWriter &coder) const
    {
        // The four keys written here must match the ones initWithCoder reads.
        coder.encode("ID", id);
        coder.encode("mobile", mobile);
        coder.encode("communityName", communityName);
        coder.encode("room", room);
    }
    bool initWithCoder(const pf::ArchiveReader &coder)
    {
        // A missing key reads as an empty text; the record always reports success.
        id = coder.decodeString("ID").value_or(QString());
        mobile = coder.decodeString("mobile").value_or(QString());
        communityName = coder.decodeString("communityName").value_or(QString());
        room = coder.decodeString("room").value_or(QString());
        return true;
    }
};

const Record sample{"1024", "13800138000", "花园小区", "3-201"};

// A store that already holds a realistic number of keys.
struct FilledStore {
    // Declared before store so the temporary folder exists when the store is built from its path,
    // and is removed when the fixture ends.
    QTemporaryDir dir;
    pf::SettingsStore store{dir.path() + "/UserDefaults.cbor"};
    FilledStore()
    {
        // Example: keys "key_0" to "key_39" hold "value 0" to "value 39".
        for (int i = 0; i < 40; ++i)
            store.setValue(QString("key_%1").arg(i), QString("value %1").arg(i));
    }
};

void SettingsSetSmallRecord(benchmark::State &state)
{
    // Each benchmark builds its own fixture in a fresh temporary folder, so runs do not share
    // stored keys.
    FilledStore filled;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            pf::Archive::store(filled.store, "USER_DETAIL", std::optional<Record>(sample)));
}
BENCHMARK(SettingsSetSmallRecord);

void SettingsGetSmallRecord(benchmark::State &state)
{
    FilledStore filled;
    // Stored once before the loop, so each iteration measures only the load.
    pf::Archive::store(filled.store, "USER_DETAIL", std::optional<Record>(sample));
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::Archive::load<Record>(filled.store, "USER_DETAIL"));
}
BENCHMARK(SettingsGetSmallRecord);

void SettingsSetDictionary(benchmark::State &state)
{
    FilledStore filled;
    const QVariantMap account{{"admin", "13800138000"}, {"remember", true}, {"count", 3}};
    for (auto _ : state)
        benchmark::DoNotOptimize(filled.store.setValue("LUMORA_REMEMBER_ACCOUNT", account));
}
BENCHMARK(SettingsSetDictionary);

void SettingsGetString(benchmark::State &state)
{
    FilledStore filled;
    // "key_20" is one of the filled keys, so this measures a hit.
    for (auto _ : state)
        benchmark::DoNotOptimize(filled.store.string("key_20"));
}
BENCHMARK(SettingsGetString);

void FormatMixed(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::format("%d %.2f %@ %02X", 42, 1234.5678, QString("花园"), 171));
}
BENCHMARK(FormatMixed);

void FormatPathWithReplyValue(benchmark::State &state)
{
    // A JSON integer passed through %@, as when a path is built from a reply's value.
    const QJsonValue id(qint64(1024));
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::format("/1.0/region?parentid=%@", id));
}
BENCHMARK(FormatPathWithReplyValue);

void DescribeReply(benchmark::State &state)
{
    const QJsonObject reply =
        QJsonDocument::fromJson(R"({"id": 12, "name": "A", "price": 3.5, "ok": true, "remark": null})")
            .object();
    for (auto _ : state) {
        // The reply holds five values of different JSON types, including null, so each loop pass
        // describes all five.
        for (auto it = reply.begin(); it != reply.end(); ++it)
            benchmark::DoNotOptimize(pf::describe(it.value()));
    }
}
BENCHMARK(DescribeReply);

} // namespace
