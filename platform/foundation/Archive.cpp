/*
 * Writes and reads keyed archives as CBOR: a value is converted with toStoredValue and wrapped in
 * an envelope map whose $archiver entry names the format and whose $root entry holds the value.
 * unwrap rejects bytes that are not valid CBOR, are not a map, name another format or lack $root.
 */
#include "platform/foundation/Archive.h"

#include "platform/foundation/ValueCoding.h"

namespace pf {
namespace {

const QString formatKey = QStringLiteral("$archiver");
const QString formatName = QStringLiteral("pf.keyed/1");
const QString rootKey = QStringLiteral("$root");

} // namespace

void ArchiveWriter::encode(const QString &key, const QVariant &value)
{
    const QCborValue stored = toStoredValue(value);
    // A value that converts to undefined removes the key instead of being stored.
    if (stored.isUndefined())
        m_map.remove(key);
    else
        m_map.insert(key, stored);
}

QVariant ArchiveReader::decode(const QString &key) const
{
    return fromStoredValue(m_map.value(key));
}

std::optional<QString> ArchiveReader::decodeString(const QString &key) const
{
    const QCborValue v = m_map.value(key);
    // Anything not stored as a CBOR string, a missing key included, gives none rather than an
    // empty string.
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

QByteArray Archive::archive(const QVariant &root)
{
    const QCborValue stored = toStoredValue(root);
    // A root that will not convert is archived as CBOR null, so the envelope always has $root.
    return wrap(stored.isUndefined() ? QCborValue(nullptr) : stored);
}

std::optional<QVariant> Archive::unarchive(const QByteArray &data)
{
    const std::optional<QCborValue> root = unwrap(data);
    if (!root)
        return std::nullopt;
    return fromStoredValue(*root);
}

QByteArray Archive::wrap(const QCborValue &root)
{
    QCborMap envelope;
    envelope.insert(formatKey, formatName);
    envelope.insert(rootKey, root);
    return envelope.toCborValue().toCbor();
}

std::optional<QCborValue> Archive::unwrap(const QByteArray &data)
{
    QCborParserError error;
    const QCborValue envelope = QCborValue::fromCbor(data, &error);
    if (error.error != QCborError::NoError || !envelope.isMap())
        return std::nullopt;
    const QCborMap map = envelope.toMap();
    if (map.value(formatKey).toString() != formatName || !map.contains(rootKey))
        return std::nullopt;
    return map.value(rootKey);
}

} // namespace pf
