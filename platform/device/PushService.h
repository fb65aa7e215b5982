// Remote notifications: registering for them (which answers a device token) and payloads delivered to
// the running app.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>

namespace pf {

class PushService : public QObject {
    Q_OBJECT
public:
    enum Type { Badge = 1, Sound = 2, Alert = 4 };

    using QObject::QObject;
    // `types` is a mask of Type. Answers with didRegister or didFailToRegister.
    virtual void registerForRemoteNotifications(int types) = 0;
    // The payload the app was started with, empty when none.
    virtual QJsonObject launchPayload() const = 0;

    // The platform's description of token bytes: "<" + hex in groups of four bytes + ">".
    static QString describeToken(const QByteArray &token);

signals:
    void didRegister(const QByteArray &token);
    void didFailToRegister(const QString &error);
    void didReceive(const QJsonObject &payload);
};

// Answers registrations at once with a settable token and lets tests and the demo deliver payloads.
class StandInPushService : public PushService {
    Q_OBJECT
public:
    explicit StandInPushService(QObject *parent = nullptr);

    void registerForRemoteNotifications(int types) override;
    QJsonObject launchPayload() const override { return m_launch; }

    // Hex text, e.g. 64 digits, blanks and "<" ">" allowed (the description form); false, and nothing
    // changed, when it is not hex of whole bytes.
    bool setDeviceToken(const QString &hex);
    QByteArray deviceToken() const { return m_token; }
    // A non-empty error makes registrations fail with it.
    void setRegistrationError(const QString &error) { m_error = error; }
    void setLaunchPayload(const QJsonObject &payload) { m_launch = payload; }
    QList<int> registrations() const { return m_registrations; }

    void deliver(const QJsonObject &payload);

private:
    QByteArray m_token;
    QString m_error;
    QJsonObject m_launch;
    QList<int> m_registrations;
};

} // namespace pf
