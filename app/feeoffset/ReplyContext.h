// The context under which a screen sends its requests about one thing (the shown address): starting over
// deletes it, and with it every reply still to come for the thing the resident has left.
#pragma once

#include <QObject>
#include <QPointer>

class ReplyContext {
public:
    explicit ReplyContext(QObject *owner) : m_owner(owner) {}

    // A new context; the replies of the old one are dropped.
    QObject *fresh()
    {
        delete m_context.data();
        m_context = new QObject(m_owner);
        return m_context;
    }
    QObject *current() { return m_context ? m_context.data() : fresh(); }

private:
    QObject *m_owner;
    QPointer<QObject> m_context;
};
