// An address book read from a vCard file, whose permission the test or the demo answers.
#pragma once

#include "platform/device/AddressBook.h"

#include <QMutex>
#include <QWaitCondition>
#include <functional>
#include <optional>

namespace pf {

class StandInAddressBook : public AddressBook {
public:
    StandInAddressBook() = default;

    AuthorizationStatus authorizationStatus() const override;
    bool requestAccessAndWait() override;
    QList<Person> people() const override;

    // Test and demo controls; all of them may be called while a background thread waits.
    void setAuthorizationStatus(AuthorizationStatus status);
    void setPeople(const QList<Person> &people);
    bool loadContactsFile(const QString &path);
    // With an answer set, requests are answered at once (granted or denied); with none, a request asks
    // the prompt on the main thread when one is set, and otherwise waits for answerAccessRequest.
    void setAccessAnswer(std::optional<bool> answer);
    void setPrompt(std::function<bool()> prompt);
    void answerAccessRequest(bool granted);
    bool hasPendingAccessRequest() const;
    int accessRequestCount() const;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_answered;
    AuthorizationStatus m_status = AuthorizationStatus::NotDetermined;
    std::optional<bool> m_accessAnswer;
    std::function<bool()> m_prompt;
    QList<Person> m_people;
    int m_waiting = 0;
    int m_requests = 0;
    quint64 m_answerGeneration = 0;
};

} // namespace pf
