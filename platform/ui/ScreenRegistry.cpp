#include "platform/ui/ScreenRegistry.h"

#include "platform/ui/ViewController.h"

#include <QDebug>

namespace pf {

ScreenRegistry &ScreenRegistry::shared()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString &className, Factory factory, bool baseScreen)
{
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

} // namespace pf
