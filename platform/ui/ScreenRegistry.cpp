/*
 * Maps class names to factories in one shared registry, and each entry records whether a server
 * item may open that screen. create looks up the name and runs its factory. The overload that
 * takes values then writes each value into the new screen's Qt property of the same name.
 */
#include "platform/ui/ScreenRegistry.h"

#include "platform/ui/ViewController.h"

#include <QDebug>
#include <QMetaProperty>

namespace pf {

ScreenRegistry &ScreenRegistry::shared()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString &className, Factory factory, bool baseScreen)
{
    // An empty name or an empty factory is ignored; registering a name again replaces the earlier
    // entry.
    if (className.isEmpty() || !factory)
        return;
    m_entries[className] = Entry{std::move(factory), baseScreen};
}

void ScreenRegistry::remove(const QString &className)
{
    m_entries.erase(className);
}

bool ScreenRegistry::contains(const QString &className) const
{
    return m_entries.count(className) > 0;
}

bool ScreenRegistry::isBaseScreen(const QString &className) const
{
    auto it = m_entries.find(className);
    return it != m_entries.end() && it->second.baseScreen;
}

QStringList ScreenRegistry::classNames() const
{
    QStringList names;
    // std::map keeps its keys sorted, so the names come out in ascending order.
    for (const auto &[name, entry] : m_entries)
        names << name;
    return names;
}

std::unique_ptr<ViewController> ScreenRegistry::create(const QString &className) const
{
    auto it = m_entries.find(className);
    if (it == m_entries.end()) {
        qWarning().noquote() << "No screen is registered as" << className;
        return nullptr;
    }
    return it->second.factory();
}

std::unique_ptr<ViewController> ScreenRegistry::create(const QString &className,
                                                       const QVariantMap &values) const
{
    std::unique_ptr<ViewController> screen = create(className);
    if (!screen)
        return nullptr;
    const QMetaObject *meta = screen->metaObject();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Looks the property up by the key's UTF-8 bytes; a missing, read-only or refused property
        // falls through to the warning.
        const int index = meta->indexOfProperty(it.key().toUtf8().constData());
        if (index >= 0 && meta->property(index).isWritable() &&
            meta->property(index).write(screen.get(), it.value()))
            continue;
        // Each pair of class and key is warned about only once for the registry, however many
        // screens are created with it.
        if (m_undeclaredLogged.insert(className + u'.' + it.key()).second)
            qWarning().noquote() << "The screen" << className << "takes no value" << it.key();
    }
    return screen;
}

} // namespace pf
