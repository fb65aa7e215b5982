/*
 * Stores the interface language under one settings key and hands it to the platform's shared
 * string table. A flag set by each load makes `bundle` return null until the first load.
 */
#include "app/common/CurrentLanguage.h"

#include "app/common/Defaults.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"

#include <QLocale>

namespace {

const QString kCurrentLanguage = QStringLiteral("currentLanguage");

bool &loaded()
{
    static bool loaded = false;
    return loaded;
}

void load(const QString &language)
{
    pf::LocalizedStrings::shared().setLanguage(language);
    loaded() = true;
}

} // namespace

pf::LocalizedStrings *CurrentLanguage::bundle()
{
    return loaded() ? &pf::LocalizedStrings::shared() : nullptr;
}

void CurrentLanguage::initUserLanguage()
{
    QString language = getPreferredLanguage();
    if (language.isEmpty()) {
        const QString system = getSystemLanguage();
        pf::log("current=%@", system);
        // Matches "ja" or "ja-JP" but not "jv". Any other system language, such as "en-US", gets
        // "zh-Hans", which is stored so later launches skip detection.
        const bool japanese = system == QLatin1String("ja") || system.startsWith(QLatin1String("ja-"));
        language = japanese ? QStringLiteral("ja") : QStringLiteral("zh-Hans");
        defaults::setValue(kCurrentLanguage, language);
    }
    load(language);
}

QString CurrentLanguage::getPreferredLanguage()
{
    // A stored value that is not a string counts as no choice.
    const QJsonValue stored = defaults::value(kCurrentLanguage);
    return stored.isString() ? stored.toString() : QString();
}

QString CurrentLanguage::getSystemLanguage()
{
    return QLocale().uiLanguages().value(0);
}

void CurrentLanguage::setLanguage(const QString &language)
{
    load(language);
    defaults::setValue(kCurrentLanguage, language);
}
