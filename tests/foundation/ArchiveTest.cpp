/*
 * Checks that records written with encodeWithCoder and read back with initWithCoder survive both a
 * settings store and an archived list, that plain variant trees come back equal, and that storing
 * nullopt deletes the key. It also checks that any bytes that cannot become the expected record or
 * list come back as nullopt, never as a partial value.
 */
#include "platform/foundation/Archive.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using pf::Archive;

namespace {

// Sample record for the archive. initWithCoder returning false is how a record refuses data, and
// the archive then reports the whole load as absent.
struct Door {
    QString name;
    bool status = false;
    QDateTime date;

    void encodeWithCoder(pf::ArchiveWriter &coder) const
    {
        coder.encode("name", name);
        coder.encode("status", status);
        coder.encode("date", date);
    }
    bool initWithCoder(const pf::ArchiveReader &coder)
    {
        // Only the name is required. A missing status or date still decodes, because toBool and
        // toDateTime on an empty QVariant give false and an invalid date.
        const auto n = coder.decodeString("name");
        if (!n)
            return false;
        name = *n;
        status = coder.decode("status").toBool();
        date = coder.decode("date").toDateTime();
        return true;
    }
};

} // namespace

TEST(Archive, RecordsAndListsRoundTripThroughTheSettingsStore)
{
    pf::SettingsStore store(testsupport::dataFolder() + "/UserDefaults.cbor");
    const Door door{"/1.0/parvel/doorOpen1", true, QDateTime::fromSecsSinceEpoch(1400000000)};
    ASSERT_TRUE(Archive::store(store, "door", door));
    // Reads through a second store opened on the same path, so the check covers what the first
    // store put at that path and not only what it holds in memory.
    const std::optional<Door> back = Archive::load<Door>(pf::SettingsStore(store.path()), "door");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, door.name);
    EXPECT_TRUE(back->status);
    EXPECT_EQ(back->date, door.date);

    // The second Door keeps a default date, so the list also round-trips an invalid QDateTime.
    const QList<Door> doors{door, Door{"/1.0/parvel/doorOpen", false, {}}};
    const auto list = Archive::unarchiveObjects<Door>(Archive::archiveObjects(doors));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(1).name, "/1.0/parvel/doorOpen");
    EXPECT_FALSE(list->at(1).status);

    const QVariant tree = QVariantMap{{"when", door.date}, {"items", QVariantList{1, 2.5, "x"}}};
    EXPECT_EQ(Archive::unarchive(Archive::archive(tree)), tree);

    // Storing nullopt removes the key outright instead of writing an empty value.
    Archive::store<Door>(store, "door", std::nullopt);
    EXPECT_FALSE(store.contains("door"));
}

TEST(Archive, DataThatCannotBeDecodedReadsAsAbsent)
{
    pf::SettingsStore store(testsupport::dataFolder() + "/UserDefaults.cbor");
    const QByteArray good = Archive::archiveObject(Door{"a", true, {}});
    // Each entry fails in a different way. The renamed field makes decodeString("name") come back
    // empty, so initWithCoder refuses even though the archive itself is well formed.
    const QByteArray undecodable[] = {
        QByteArray(),
        QByteArray("garbage"),
        good.left(good.size() / 2),                                                   // cut short
        Archive::archive(QVariantMap{{"name", "a"}}).replace("pf.keyed", "xx.keyed"), // another format
        Archive::archiveObject(Door{"a", true, {}}).replace("name", "nope"),          // record refuses
        Archive::archive(QStringList{"a"}), // a list where a record is expected
    };
    for (const QByteArray &data : undecodable) {
        EXPECT_EQ(Archive::unarchiveObject<Door>(data), std::nullopt);
        store.setValue("USER_DETAIL", data);
        EXPECT_EQ(Archive::load<Door>(store, "USER_DETAIL"), std::nullopt);
    }
    // A text value stored where archive bytes are expected must also load as absent.
    store.setValue("USER_DETAIL", "a text, not data");
    EXPECT_EQ(Archive::load<Door>(store, "USER_DETAIL"), std::nullopt);
    // One element lacking a name makes the whole list nullopt, not a shorter list.
    EXPECT_EQ(Archive::unarchiveObjects<Door>(Archive::archive(QVariantList{QVariantMap{{"x", 1}}})),
              std::nullopt);
}
