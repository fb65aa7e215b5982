// Views that scrolled out of sight, kept hidden under a reuse key until a list asks for one again.
// The list still owns them as subviews; the pool only remembers them.
#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace pf {

template <class T> class ReusePool {
public:
    // The view last put back under `key`, told to prepare for reuse; null when there is none.
    T *take(const QString &key)
    {
        auto it = m_views.find(key);
        if (it == m_views.end() || it->empty())
            return nullptr;
        T *view = it->back();
        it->pop_back();
        view->prepareForReuse();
        return view;
    }

    void put(const QString &key, T *view)
    {
        view->setHidden(true);
        m_views[key].push_back(view);
    }

    // How many views wait under keys that start with `keyPrefix`.
    int size(const QString &keyPrefix = {}) const
    {
        int count = 0;
        for (auto it = m_views.begin(); it != m_views.end(); ++it) {
            if (it.key().startsWith(keyPrefix))
                count += int(it->size());
        }
        return count;
    }

private:
    QHash<QString, std::vector<T *>> m_views;
};

} // namespace pf
