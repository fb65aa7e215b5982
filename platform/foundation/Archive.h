// Keyed archiving of records and value trees into bytes (CBOR), for keeping them in the settings store.
// Bytes that cannot be decoded, or were not made by archive(), read as nothing.
//
// A record type T takes part by having
//     void encodeWithCoder(pf::ArchiveWriter &coder) const;
//     bool initWithCoder(const pf::ArchiveReader &coder);   // on a default-constructed T; false = unusable
#pragma once

#include "platform/foundation/SettingsStore.h"

#include <QByteArray>
#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QVariant>
#include <optional>

namespace pf {

class ArchiveWriter {
public:
    void encode(const QString &key, const QVariant &value);
    const QCborMap &map() const { return m_map; }

private:
    QCborMap m_map;
};

class ArchiveReader {
public:
    explicit ArchiveReader(QCborMap map) : m_map(std::move(map)) {}

    bool contains(const QString &key) const { return m_map.contains(key); }
    // Invalid when absent.
    QVariant decode(const QString &key) const;
    // The text under `key`; nothing when absent or not a text.
    std::optional<QString> decodeString(const QString &key) const;

private:
    QCborMap m_map;
};

class Archive {
public:
    // A value tree (see ValueCoding.h for the kinds kept).
    static QByteArray archive(const QVariant &root);
    static std::optional<QVariant> unarchive(const QByteArray &data);

    template <typename T> static QByteArray archiveObject(const T &record)
    {
        ArchiveWriter coder;
        record.encodeWithCoder(coder);
        return wrap(coder.map());
    }
    template <typename T> static std::optional<T> unarchiveObject(const QByteArray &data)
    {
        const std::optional<QCborValue> root = unwrap(data);
        if (!root || !root->isMap())
            return std::nullopt;
        T record;
        if (!record.initWithCoder(ArchiveReader(root->toMap())))
            return std::nullopt;
        return record;
    }

    // Lists of records; one record that cannot be decoded makes the whole list unreadable.
    template <typename T> static QByteArray archiveObjects(const QList<T> &records)
    {
        QCborArray array;
        for (const T &record : records) {
            ArchiveWriter coder;
            record.encodeWithCoder(coder);
            array.append(coder.map());
        }
        return wrap(array);
    }
    template <typename T> static std::optional<QList<T>> unarchiveObjects(const QByteArray &data)
    {
        const std::optional<QCborValue> root = unwrap(data);
        if (!root || !root->isArray())
            return std::nullopt;
        QList<T> records;
        for (const QCborValue &item : root->toArray()) {
            if (!item.isMap())
                return std::nullopt;
            T record;
            if (!record.initWithCoder(ArchiveReader(item.toMap())))
                return std::nullopt;
            records.append(std::move(record));
        }
        return records;
    }

    // Archived records kept in a settings store as data. Storing nothing removes the key.
    template <typename T>
    static bool store(SettingsStore &settings, const QString &key, const std::optional<T> &record)
    {
        if (!record)
            return settings.remove(key);
        return settings.setValue(key, archiveObject(*record));
    }
    template <typename T> static bool store(SettingsStore &settings, const QString &key, const T &record)
    {
        return settings.setValue(key, archiveObject(record));
    }
    template <typename T> static std::optional<T> load(const SettingsStore &settings, const QString &key)
    {
        const std::optional<QByteArray> data = settings.data(key);
        if (!data)
            return std::nullopt;
        return unarchiveObject<T>(*data);
    }

private:
    static QByteArray wrap(const QCborValue &root);
    static std::optional<QCborValue> unwrap(const QByteArray &data);
};

} // namespace pf
