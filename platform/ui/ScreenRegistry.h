// Screens that can be made from their class name with the plain initialiser. It is the allow-list of
// what a server-sent item may open: a name that is not registered makes nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace pf {

class ViewController;

class ScreenRegistry {
public:
    using Factory = std::function<std::unique_ptr<ViewController>()>;

    static ScreenRegistry &shared();

    // `baseScreen` tells whether the class derives from the app's base screen.
    void add(const QString &className, Factory factory, bool baseScreen);
    template <class T> void add(const QString &className, bool baseScreen)
    {
        add(
            className, [] { return std::make_unique<T>(); }, baseScreen);
    }
    void remove(const QString &className);

    bool contains(const QString &className) const;
    bool isBaseScreen(const QString &className) const;
    QStringList classNames() const;

    // A new screen of that class; null, with one log line naming it, when the name is unknown.
    std::unique_ptr<ViewController> create(const QString &className) const;
    // The same, then each of `values` set as the Qt property of that name on the new screen (records go
    // as shared pointers in the value). A value the screen does not declare is dropped, logged once per
    // class and name.
    std::unique_ptr<ViewController> create(const QString &className, const QVariantMap &values) const;

private:
    struct Entry {
        Factory factory;
        bool baseScreen = false;
    };
    std::map<QString, Entry> m_entries;
    mutable std::set<QString> m_undeclaredLogged;
};

} // namespace pf
