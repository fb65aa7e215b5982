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

namespace pf {
namespace {

std::atomic<SettingsStore *> installedStore{nullptr};

constexpr QCborTag fileTag = QCborTag(QCborKnownTags::Signature);

} // namespace

SettingsStore::SettingsStore(const QString &path) : m_path(path)
{
    Files::removeStaleTemporaries(m_path);
    load();
}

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
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(file.readAll(), &error);
    const QCborValue content = root.isTag() && root.tag() == fileTag ? root.taggedValue() : root;
    if (error.error != QCborError::NoError || !content.isMap()) {
        log("The settings file %@ cannot be read; the settings start empty and the next change replaces it",
            m_path);
        return;
    }
    m_values = content.toMap();
}

bool SettingsStore::write()
{
    Files::createPrivateFolder(QFileInfo(m_path).absolutePath());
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
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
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
    const QCborValue stored = toStoredValue(value);
    QMutexLocker lock(&m_mutex);
    if (stored.isUndefined())
        m_values.remove(key);
    else
        m_values.insert(key, stored);
    return write();
}

bool SettingsStore::setJsonValue(const QString &key, const QJsonValue &value)
{
    return setValue(key, value.isUndefined() ? QVariant() : QVariant::fromValue(value));
}

bool SettingsStore::remove(const QString &key)
{
    return setValue(key, QVariant());
}

bool SettingsStore::synchronize()
{
    QMutexLocker lock(&m_mutex);
    return write();
}

} // namespace pf
