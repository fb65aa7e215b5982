/*
 * Keeps the address-book permission and contacts behind one mutex, so a background thread can
 * block in requestAccessAndWait while the main thread or a test answers. A request resolves at
 * once from a settled status or a preset answer. Otherwise it queues the prompt onto the
 * application's thread and sleeps until answerAccessRequest bumps the answer generation. Contacts
 * are handed out only while authorized.
 */
#include "platform/device/StandInAddressBook.h"

#include "platform/device/VCardReader.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace pf {

AuthorizationStatus StandInAddressBook::authorizationStatus() const
{
    QMutexLocker lock(&m_mutex);
    return m_status;
}

bool StandInAddressBook::requestAccessAndWait()
{
    QMutexLocker lock(&m_mutex);
    ++m_requests;
    switch (m_status) {
    case AuthorizationStatus::Authorized:
        return true;
    case AuthorizationStatus::Denied:
    case AuthorizationStatus::Restricted:
        return false;
    case AuthorizationStatus::NotDetermined:
        break;
    }
    // A preset answer also settles the status, so later requests return straight from the switch.
    if (m_accessAnswer) {
        m_status = *m_accessAnswer ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
        return *m_accessAnswer;
    }
    auto *app = QCoreApplication::instance();
    // Waiting here would stop the very loop that must deliver the answer.
    if (!app || QThread::currentThread() == app->thread())
        return false;

    if (m_prompt) {
        auto prompt = m_prompt;
        // The prompt runs later on the application's thread, once this thread has released the
        // mutex inside wait.
        QMetaObject::invokeMethod(
            app, [this, prompt] { answerAccessRequest(prompt()); }, Qt::QueuedConnection);
    }
    // Waiting on the generation rather than the status ends the loop only on an answer given after
    // this request, and sleeps again on spurious wakeups.
    const quint64 generation = m_answerGeneration;
    ++m_waiting;
    while (m_answerGeneration == generation)
        m_answered.wait(&m_mutex);
    --m_waiting;
    return m_status == AuthorizationStatus::Authorized;
}

QList<Person> StandInAddressBook::people() const
{
    QMutexLocker lock(&m_mutex);
    return m_status == AuthorizationStatus::Authorized ? m_people : QList<Person>();
}

void StandInAddressBook::setAuthorizationStatus(AuthorizationStatus status)
{
    QMutexLocker lock(&m_mutex);
    m_status = status;
}

void StandInAddressBook::setPeople(const QList<Person> &people)
{
    QMutexLocker lock(&m_mutex);
    m_people = people;
}

bool StandInAddressBook::loadContactsFile(const QString &path)
{
    bool ok = false;
    // The contacts are replaced only when the whole file reads; a failed read keeps the old list.
    const QList<Person> people = VCardReader::readFile(path, &ok);
    if (ok)
        setPeople(people);
    return ok;
}

void StandInAddressBook::setAccessAnswer(std::optional<bool> answer)
{
    QMutexLocker lock(&m_mutex);
    m_accessAnswer = answer;
}

void StandInAddressBook::setPrompt(std::function<bool()> prompt)
{
    QMutexLocker lock(&m_mutex);
    m_prompt = std::move(prompt);
}

void StandInAddressBook::answerAccessRequest(bool granted)
{
    QMutexLocker lock(&m_mutex);
    m_status = granted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    ++m_answerGeneration;
    m_answered.wakeAll();
}

bool StandInAddressBook::hasPendingAccessRequest() const
{
    QMutexLocker lock(&m_mutex);
    return m_waiting > 0;
}

int StandInAddressBook::accessRequestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

} // namespace pf
