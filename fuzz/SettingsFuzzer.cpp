// The bytes of the settings file and of the credentials file, read at start: whatever they hold, every
// value reads without breaking, the records and lists the app archives into the settings (the user
// record, the cards' counters, the door-endpoint list) read as a value or as nothing, and the next write
// leaves files that read back.
#include "app/common/LMUserDetail.h"
#include "app/net/LMDoorAPI.h"
#include "app/shell/push/LocalizePush.h"
#include "fuzz/FuzzSupport.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/SettingsStore.h"

using fuzzsupport::require;

namespace {

void readEverything(const pf::SettingsStore &store)
{
    for (const QString &key : store.keys()) {
        (void)store.value(key);
        (void)store.jsonValue(key);
        (void)store.string(key);
        (void)store.integer(key);
        (void)store.real(key);
        (void)store.boolean(key);
        (void)store.date(key);
        (void)store.array(key);
        (void)store.dictionary(key);
        if (const std::optional<QByteArray> data = store.data(key))
            (void)pf::Archive::unarchive(*data);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzsupport::bytes(data, size);
    const QString path = fuzzsupport::folder() + QStringLiteral("/settings/UserDefaults.cbor");
    fuzzsupport::writeFile(path, input);
    {
        pf::SettingsStore store(path);
        readEverything(store);
        (void)pf::Archive::unarchive(input);

        pf::SettingsStore *previous = &pf::SettingsStore::standard();
        pf::SettingsStore::setStandard(&store);
        (void)LMUserDetail::getUserDetail();
        (void)LocalizePush::shareLocalizePush().getPushArray();
        (void)LocalizePush::shareLocalizePush().getUnReadBadgleCount();
        const QString door = LMDoorAPI::randomUrl();
        require(!door.isEmpty(), "a door-open path is never empty");
        pf::SettingsStore::setStandard(previous);

        require(store.setValue(QStringLiteral("probe"), QStringLiteral("written")), "the next write works");
    }
    {
        const pf::SettingsStore again(path);
        require(again.string(QStringLiteral("probe")) == QStringLiteral("written"),
                "the rewritten settings file reads back");
    }

    const QString secrets = fuzzsupport::folder() + QStringLiteral("/private/fuzz-credentials.json");
    fuzzsupport::writeFile(secrets, input);
    pf::CredentialStore::Options options;
    options.backend = pf::CredentialStore::Backend::File;
    options.filePath = secrets;
    pf::CredentialStore credentials(options);
    (void)credentials.secret(QStringLiteral("KEY_SECRET"));
    require(credentials.setSecret(QStringLiteral("probe"), QStringLiteral("s3cret")), "a secret is stored");
    require(credentials.secret(QStringLiteral("probe")) == QStringLiteral("s3cret"),
            "the rewritten credentials file reads back");
    return 0;
}
