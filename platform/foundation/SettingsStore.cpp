/*
 * Keeps the user defaults in memory as one CBOR map under one mutex. The constructor fills it once
 * through readSettingsFile, and each change rewrites the whole file. Reading keeps every
 * text-keyed entry up to the first break and collects short reasons, which load turns into one log
 * line and a one-time damage notice.
 */
#include "platform/foundation/SettingsStore.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/ValueCoding.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <atomic>
#include <utility>

namespace pf {
namespace {

// Set by setStandard and read by standard(); atomic so a test can swap stores while other threads
// look one up. Not owned.
std::atomic<SettingsStore *> installedStore{nullptr};

// The CBOR self-describe tag: write puts it before the map, and reading skips it when present, so
// an untagged file still reads.
constexpr QCborTag fileTag = QCborTag(QCborKnownTags::Signature);

// What could be read of a settings file: its entries, and why the rest could not (empty when whole).
struct SettingsRead {
    // A later duplicate key replaces the earlier value.
    QCborMap entries;
    QStringList problems;
};

// Reads the file's dictionary entry by entry, so a file that breaks keeps the entries before the break.
SettingsRead readSettingsFile(QIODevice &device)
{
    SettingsRead read;
    // A zero-byte file gets its own reason rather than a decoding error.
    if (device.size() == 0) {
        read.problems << QStringLiteral("it is empty");
        return read;
    }
    QCborStreamReader reader(&device);
    if (reader.isTag() && reader.toTag() == fileTag)
        reader.next();
    // A readable top level that is not a map, say an array, "holds no dictionary"; a decoding
    // error or invalid item is "not a settings file".
    if (!reader.isMap() || !reader.enterContainer()) {
        read.problems << (reader.lastError() != QCborError::NoError || reader.isInvalid()
                              ? QStringLiteral("it is not a settings file")
                              : QStringLiteral("it holds no dictionary"));
        return read;
    }
    int otherKeys = 0;
    // Stops at the first decoding error and keeps the entries before it; an entry whose value
    // fails to decode is dropped with the rest.
    while (reader.lastError() == QCborError::NoError && reader.hasNext()) {
        const QCborValue key = QCborValue::fromCbor(reader);
        if (reader.lastError() != QCborError::NoError)
            break;
        const QCborValue value = QCborValue::fromCbor(reader);
        if (reader.lastError() != QCborError::NoError)
            break;
        // Only text keys are kept, as entries are looked up by QString: {"a": 1, 5: 2} keeps "a"
        // and counts one other key.
        if (key.isString())
            read.entries.insert(key, value);
        else
            ++otherKeys;
    }
    // Without a reading error the map must still close cleanly, or its end is reported as damaged
    // although every entry was kept.
    if (reader.lastError() != QCborError::NoError)
        read.problems << QStringLiteral("it breaks off at byte %1 (%2)")
                             .arg(reader.currentOffset())
                             .arg(reader.lastError().toString());
    else if (!reader.leaveContainer() || reader.lastError() != QCborError::NoError)
        read.problems << QStringLiteral("its end is damaged");
    if (otherKeys > 0)
        read.problems << QStringLiteral("%1 entries are not named by a text").arg(otherKeys);
    return read;
}

} // namespace

SettingsStore::SettingsStore(const QString &path) : m_path(path)
{
    Files::removeStaleTemporaries(m_path);
    load();
}

// An installed store wins. Otherwise a function-local static at defaultPath() is made once on the
// first call, even across threads, and setStandard(nullptr) returns callers to it.
SettingsStore &SettingsStore::standard()
{
    if (SettingsStore *installed = installedStore.load())
        return *installed;
    static SettingsStore store(defaultPath());
    return store;
}

void SettingsStore::setStandard(SettingsStore *store)
{
    installedStore.store(store);
}

QString SettingsStore::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/halvio");
    return folder + QStringLiteral("/UserDefaults.cbor");
}

void SettingsStore::load()
{
    // A missing file leaves the store empty with no notice. A dangling symbolic link goes on,
    // fails to open, and counts as damage.
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return;
    QStringList problems;
    QFile file(m_path);
    if (info.isDir())
        problems << QStringLiteral("a folder stands in its place, so no setting is kept after this run");
    else if (!file.open(QIODevice::ReadOnly))
        problems << QStringLiteral("it cannot be opened (%1)").arg(file.errorString());
    else {
        SettingsRead read = readSettingsFile(file);
        m_values = std::move(read.entries);
        problems = read.problems;
    }
    if (problems.isEmpty())
        return;
    // Set only here, so the notice covers only damage found at construction.
    m_damageUntold = true;
    // The log names keys only, never values. A file breaking after "a" and "b" logs that a, b are
    // kept; an empty file logs that no entry could be read.
    QStringList kept;
    for (const QCborValue &key : m_values.keys())
        kept << key.toString();
    log("The settings file %@ is damaged: %@; %@", m_path, problems.join(QStringLiteral("; ")),
        kept.isEmpty() ? QStringLiteral("no entry could be read")
                       : QStringLiteral("the entries %1 could still be read and are kept, every other entry "
                                        "is lost")
                             .arg(kept.join(QStringLiteral(", "))));
}

bool SettingsStore::write()
{
    // Called with the mutex held, so writes never overlap and each one carries every earlier
    // change.
    Files::createPrivateFolder(QFileInfo(m_path).absolutePath());
    // QSaveFile writes a temporary file, and commit() renames it over the old one, answering false
    // if any write failed. A failed write therefore leaves the old file whole.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QCborValue(fileTag, m_values).toCbor());
    return file.commit();
}

bool SettingsStore::contains(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.contains(key);
}

QStringList SettingsStore::keys() const
{
    QMutexLocker lock(&m_mutex);
    QStringList keys;
    for (const QCborValue &key : m_values.keys())
        keys << key.toString();
    return keys;
}

QVariant SettingsStore::value(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return fromStoredValue(m_values.value(key));
}

QJsonValue SettingsStore::jsonValue(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QCborValue v = m_values.value(key);
    return v.isUndefined() ? QJsonValue(QJsonValue::Undefined) : v.toJsonValue();
}

std::optional<QString> SettingsStore::string(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QCborValue v = m_values.value(key);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<qint64> SettingsStore::integer(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QCborValue v = m_values.value(key);
    // Integers are tested before reals, which CBOR keeps apart; true gives 1 and false 0.
    if (v.isInteger())
        return v.toInteger();
    if (v.isDouble())
        return longLongValue(QJsonValue(v.toDouble()));
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    if (v.isString())
        return longLongValue(v.toString());
    return std::nullopt;
}

std::optional<double> SettingsStore::real(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QCborValue v = m_values.value(key);
    if (v.isInteger())
        return double(v.toInteger());
    if (v.isDouble())
        return v.toDouble();
    if (v.isBool())
        return v.toBool() ? 1.0 : 0.0;
    if (v.isString())
        return doubleValue(v.toString());
    return std::nullopt;
}

std::optional<bool> SettingsStore::boolean(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QCborValue v = m_values.value(key);
    if (v.isBool())
        return v.toBool();
    if (v.isInteger())
        return v.toInteger() != 0;
    // Any non-zero real counts, so 0.5 gives true.
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        // Trimmed and matched in any case, so " YES " is true; other texts go through intValue, so
        // "0" is false.
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        return intValue(text) != 0;
    }
    return std::nullopt;
}

std::optional<QByteArray> SettingsStore::data(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QCborValue v = m_values.value(key);
    if (!v.isByteArray())
        return std::nullopt;
    return v.toByteArray();
}

std::optional<QDateTime> SettingsStore::date(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QCborValue v = m_values.value(key);
    if (!v.isDateTime())
        return std::nullopt;
    return v.toDateTime();
}

std::optional<QVariantList> SettingsStore::array(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QCborValue v = m_values.value(key);
    if (!v.isArray())
        return std::nullopt;
    return fromStoredValue(v).toList();
}

std::optional<QVariantMap> SettingsStore::dictionary(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QCborValue v = m_values.value(key);
    if (!v.isMap())
        return std::nullopt;
    return fromStoredValue(v).toMap();
}

bool SettingsStore::setValue(const QString &key, const QVariant &value)
{
    // Converted before locking; an undefined result removes the key.
    const QCborValue stored = toStoredValue(value);
    QMutexLocker lock(&m_mutex);
    if (stored.isUndefined())
        m_values.remove(key);
    else
        m_values.insert(key, stored);
    // The map changes first, so a failed write keeps the new value for this run, and the next
    // successful write stores it.
    return write();
}

bool SettingsStore::setJsonValue(const QString &key, const QJsonValue &value)
{
    return setValue(key, value.isUndefined() ? QVariant() : QVariant::fromValue(value));
}

bool SettingsStore::remove(const QString &key)
{
    // Answers whether the file was written, even when the key was absent.
    return setValue(key, QVariant());
}

bool SettingsStore::synchronize()
{
    QMutexLocker lock(&m_mutex);
    return write();
}

bool SettingsStore::takeDamageNotice()
{
    QMutexLocker lock(&m_mutex);
    // Read and cleared together under the mutex, so only one caller gets true.
    return std::exchange(m_damageUntold, false);
}

} // namespace pf
