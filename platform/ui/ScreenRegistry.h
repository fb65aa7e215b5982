// Screens that can be made from their class name with the plain initialiser. It is the allow-list of
// what a server-sent item may open: a name that is not registered makes nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace pf {

class ViewController;

class ScreenRegistry {
public:
    using Factory = std::function<std::unique_ptr<ViewController>()>;

    // Who may open a screen by name: the app alone, or also an item the server sends.
    enum Opening { AppOnly, ServerMayOpen };

    static ScreenRegistry &shared();

    // Registers `T` under its own class name.
    template <class T> void add(Opening opening)
    {
        static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "a registered screen declares Q_OBJECT");
        add<T>(QString::fromLatin1(T::staticMetaObject.className()), opening == ServerMayOpen);
    }

    // `baseScreen`: the class derives from the app's base screen, which is what lets a server item open it.
    void add(const QString &className, Factory factory, bool baseScreen);
    template <class T> void add(const QString &className, bool baseScreen)
    {
        add(
            className, [] { return std::make_unique<T>(); }, baseScreen);
    }
    void remove(const QString &className);

    bool contains(const QString &className) const;
    bool isBaseScreen(const QString &className) const;
    // Registered with `ServerMayOpen`.
    bool serverMayOpen(const QString &className) const { return isBaseScreen(className); }
    QStringList classNames() const;

    // A new screen of that class; null, with one log line naming it, when the name is unknown.
    std::unique_ptr<ViewController> create(const QString &className) const;

private:
    struct Entry {
        Factory factory;
        bool baseScreen = false;
    };
    std::map<QString, Entry> m_entries;
};

} // namespace pf
