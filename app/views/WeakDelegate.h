// A delegate reference that never keeps its target alive. When the target is also a QObject, the
// reference clears itself when the target is destroyed; any other target must outlive the holder or be
// cleared first.
#pragma once

#include <QObject>
#include <QPointer>

template <class T> class WeakDelegate {
public:
    WeakDelegate() = default;
    WeakDelegate(T *target) { *this = target; }

    WeakDelegate &operator=(T *target)
    {
        m_target = target;
        QObject *object = dynamic_cast<QObject *>(target);
        m_isObject = object != nullptr;
        m_object = object;
        return *this;
    }

    T *get() const { return m_isObject && !m_object ? nullptr : m_target; }
    T *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T *m_target = nullptr;
    QPointer<QObject> m_object;
    bool m_isObject = false;
};
