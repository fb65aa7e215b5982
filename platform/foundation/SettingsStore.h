// The app's user defaults: one flat key → value store per installation, kept in one CBOR file. Values
// are texts, integers, reals, booleans, data, dates, null and arrays / dictionaries of these, and each
// keeps its kind. Every change is written to disk at once and atomically, so a crash leaves either the
// old or the new file. A damaged file gives the entries that can still be read up to where it breaks
// (one log line names them and why, never a value), and the next write keeps them; entries whose key
// is not a text are left out. Safe to use from any thread.
#pragma once

#include <QCborMap>
#include <QDateTime>
#include <QJsonValue>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <optional>

namespace pf {

class SettingsStore {
public:
    explicit SettingsStore(const QString &path);
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The installation's store, in defaultPath() unless a test installed another.
    static SettingsStore &standard();
    static void setStandard(SettingsStore *store); // not owned; nullptr goes back to the default
    // "UserDefaults.cbor" in the app's data folder.
    static QString defaultPath();

    QString path() const { return m_path; }

    bool contains(const QString &key) const;
    QStringList keys() const;

    // The stored value; invalid when absent, QVariant::fromValue(nullptr) for a stored null.
    QVariant value(const QString &key) const;
    // The stored value as JSON (data as Base64url text, dates as ISO text); Undefined when absent.
    QJsonValue jsonValue(const QString &key) const;

    // Each typed getter answers nothing when the key is absent or holds another kind.
    std::optional<QString> string(const QString &key) const;
    // Integers, reals (truncated), booleans and texts (their leading number).
    std::optional<qint64> integer(const QString &key) const;
    std::optional<double> real(const QString &key) const;
    // Booleans, numbers (non-zero) and texts ("yes", "true" or a non-zero leading number).
    std::optional<bool> boolean(const QString &key) const;
    std::optional<QByteArray> data(const QString &key) const;
    std::optional<QDateTime> date(const QString &key) const;
    std::optional<QVariantList> array(const QString &key) const;
    std::optional<QVariantMap> dictionary(const QString &key) const;

    // Stores `value` (an invalid QVariant removes the key; QJsonValue, QJsonObject and QJsonArray are
    // kept as their kinds) and writes the file. Answers whether the file was written; the value is
    // kept for this run either way.
    bool setValue(const QString &key, const QVariant &value);
    bool setJsonValue(const QString &key, const QJsonValue &value);
    bool remove(const QString &key);
    // Writes the file again (every change already does).
    bool synchronize();

    // Whether the file was damaged (or something else stood in its place) when the store was made and
    // nobody asked since; answers true once, so the user can be told.
    bool takeDamageNotice();

private:
    void load();
    bool write();

    const QString m_path;
    mutable QMutex m_mutex;
    QCborMap m_values;
    bool m_damageUntold = false;
};

} // namespace pf
