/*
 * Reads the map key from settings and passes it to the map services, warning first when it is
 * empty.
 */
#include "app/merchants/nearby/MapKey.h"

#include "platform/device/MapServices.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/AlertView.h"

QString MapKey::value()
{
    const QVariant stored = pf::SettingsStore::standard().value(kSettingKey);
    // A missing setting falls back to the placeholder; a stored blank value trims to empty and
    // triggers the warning.
    return stored.isValid() ? stored.toString().trimmed() : kPlaceholder;
}

void MapKey::configure()
{
    const QString key = value();
    if (key.isEmpty()) {
        auto *alert =
            new pf::AlertView(QStringLiteral("提示"), QStringLiteral("apiKey为空，请检查key是否正确设置。"),
                              nullptr, QStringLiteral("OK"));
        alert->show();
    }
    pf::MapServices::shared().setApiKey(key);
}
