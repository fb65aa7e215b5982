// Stand-in for usage analytics: it records what it was told; nothing leaves the machine.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pf {

class Analytics {
public:
    struct Start {
        QString appKey;
        int reportPolicy = 0;
        QString channelId;
    };
    void start(const QString &appKey, int reportPolicy, const QString &channelId)
    {
        m_starts.append({appKey, reportPolicy, channelId});
    }
    void beginPage(const QString &page) { m_events << QStringLiteral("begin ") + page; }
    void endPage(const QString &page) { m_events << QStringLiteral("end ") + page; }
    void event(const QString &name) { m_events << QStringLiteral("event ") + name; }
    // An event with a label, recorded as "event <name> <label>".
    void event(const QString &name, const QString &label)
    {
        m_events << QStringLiteral("event ") + name + QLatin1Char(' ') + label;
    }

    QList<Start> starts() const { return m_starts; }
    // "begin <page>", "end <page>", "event <name>" or "event <name> <label>", in call order.
    QStringList events() const { return m_events; }

private:
    QList<Start> m_starts;
    QStringList m_events;
};

} // namespace pf
