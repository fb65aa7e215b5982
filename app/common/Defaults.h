// The app's view of the settings store and the credentials store: values as JSON, absent as undefined.
// Every write is flushed to disk unless asked otherwise; an unavailable store reads as empty and ignores
// writes.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace defaults {

QJsonValue value(const QString &key);
// An undefined value removes the key.
void setValue(const QString &key, const QJsonValue &value, bool flush = true);
void remove(const QString &key);
// Whether the settings file was found damaged when it was read and nobody asked since; true once.
bool takeSettingsDamage();
// Archived data (records, lists with dates).
std::optional<QByteArray> data(const QString &key);
void setData(const QString &key, const QByteArray &data);

// Secrets: kept in the credentials store, never in the settings. A null text removes.
QString secret(const QString &key);
void setSecret(const QString &key, const QString &secret);

// The same, for secrets read on every request: read from the store once, then kept in memory (writes go
// through to the store), so no request waits for the store or runs its event loop. A null text: absent
// or unreadable.
QString rememberedSecret(const QString &key);
void setRememberedSecret(const QString &key, const QString &secret);

} // namespace defaults
