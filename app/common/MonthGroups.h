// Records grouped under month headers ("yyyy-MM" of their creation time in the device's time zone),
// newest month first, for the lists that load page after page: a page's records join the group of their
// month (a month that goes on from the previous page keeps one header) or open a new one in its place
// among the months sorted as text. Collapsed months are kept by their month text, so deleting a month
// or a refresh that brings a newer one does not collapse another.
#pragma once

#include "app/common/TimeCharge.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>

QString monthKeyOfSeconds(const QString &seconds);

template <class Record> class MonthGroups {
public:
    using CreationTime = std::function<QString(const Record &)>;

    explicit MonthGroups(CreationTime creationTime) : m_creationTime(std::move(creationTime)) {}

    const QStringList &sectionArray() const { return m_keys; }
    const QList<QList<Record>> &groups() const { return m_groups; }
    int count() const { return int(m_groups.size()); }
    const QList<Record> &group(int section) const { return m_groups.at(section); }
    const Record &at(int section, int row) const { return m_groups.at(section).at(row); }
    // The rows shown: none while the month is collapsed.
    int rowsShown(int section) const
    {
        return section < 0 || section >= count() || isCollapsed(section) ? 0
                                                                         : int(m_groups.at(section).size());
    }

    void clear()
    {
        m_keys.clear();
        m_groups.clear();
    }

    // Adds one page of records in reply order.
    void appendPage(const QList<Record> &page)
    {
        QStringList pageKeys;
        for (const Record &record : page) {
            const QString key = monthKeyOfSeconds(m_creationTime(record));
            if (!pageKeys.contains(key))
                pageKeys.append(key);
        }
        std::sort(pageKeys.begin(), pageKeys.end(), std::greater<QString>());
        for (const QString &key : pageKeys) {
            QList<Record> members;
            for (const Record &record : page) {
                if (monthKeyOfSeconds(m_creationTime(record)) == key)
                    members.append(record);
            }
            const qsizetype existing = m_keys.indexOf(key);
            if (existing >= 0) {
                m_groups[existing].append(members);
                continue;
            }
            const auto place = std::find_if(m_keys.begin(), m_keys.end(),
                                            [&key](const QString &other) { return other < key; });
            const qsizetype index = place - m_keys.begin();
            m_keys.insert(index, key);
            m_groups.insert(index, members);
        }
    }

    // Removes one record; answers true when its month went with it.
    bool removeAt(int section, int row)
    {
        m_groups[section].removeAt(row);
        if (!m_groups.at(section).isEmpty())
            return false;
        m_groups.removeAt(section);
        m_keys.removeAt(section);
        return true;
    }

    bool isCollapsed(int section) const
    {
        return section >= 0 && section < m_keys.size() && m_collapsed.contains(m_keys.at(section));
    }
    void toggle(int section)
    {
        if (section < 0 || section >= m_keys.size())
            return;
        const QString &key = m_keys.at(section);
        if (!m_collapsed.remove(key))
            m_collapsed.insert(key);
    }

private:
    CreationTime m_creationTime;
    QStringList m_keys;
    QList<QList<Record>> m_groups;
    QSet<QString> m_collapsed;
};
