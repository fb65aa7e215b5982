/*
 * Forwards the app's settings and secrets calls to the platform's settings store and credentials
 * store, each reached through its shared instance on every call. Settings are read and written as
 * JSON or as raw bytes, and secrets as text. An undefined JSON value or a null secret text turns a
 * write into a removal. A secret that is absent comes back as a null text.
 */
#include "app/common/Defaults.h"

#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/SettingsStore.h"

namespace defaults {

QJsonValue value(const QString &key)
{
    return pf::SettingsStore::standard().jsonValue(key);
}

void setValue(const QString &key, const QJsonValue &value, bool flush)
{
    Q_UNUSED(flush); // the store writes every change at once
    // Writing undefined is the only way to delete through setValue. This lets callers such as
    // setOrRemove clear a key and set a value through one path.
    if (value.isUndefined())
        pf::SettingsStore::standard().remove(key);
    else
        pf::SettingsStore::standard().setJsonValue(key, value);
}

void remove(const QString &key)
{
    pf::SettingsStore::standard().remove(key);
}

bool takeSettingsDamage()
{
    return pf::SettingsStore::standard().takeDamageNotice();
}

std::optional<QByteArray> data(const QString &key)
{
    return pf::SettingsStore::standard().data(key);
}

void setData(const QString &key, const QByteArray &data)
{
    pf::SettingsStore::standard().setValue(key, data);
}

QString secret(const QString &key)
{
    const std::optional<QString> stored = pf::CredentialStore::shared().secret(key);
    // The optional collapses to a null QString when absent, which callers test with isNull(). A
    // secret stored as an empty text still comes back as an empty, non-null text.
    return stored ? *stored : QString();
}

void setSecret(const QString &key, const QString &secret)
{
    // Only a null text removes the entry. An empty text is stored as a secret of its own.
    if (secret.isNull())
        pf::CredentialStore::shared().removeSecret(key);
    else
        pf::CredentialStore::shared().setSecret(key, secret);
}

QString rememberedSecret(const QString &key)
{
    const std::optional<QString> stored = pf::CredentialStore::shared().rememberedSecret(key);
    return stored ? *stored : QString();
}

void setRememberedSecret(const QString &key, const QString &secret)
{
    // A null text removes the entry through the same removeSecret call that setSecret uses.
    if (secret.isNull())
        pf::CredentialStore::shared().removeSecret(key);
    else
        pf::CredentialStore::shared().setRememberedSecret(key, secret);
}

} // namespace defaults
