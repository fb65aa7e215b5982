// What a successful log-in leaves behind, shared by the screens that log in: the user record, the
// re-login credentials, and the user token fetched afterwards. None of it is tied to a screen, so a reply
// that arrives after the screen has gone is still stored.
#pragma once

#include <QJsonObject>
#include <QString>

class LoginSession {
public:
    // Builds the user record from the log-in reply and stores it: the user is logged in from now on.
    static void storeUser(const QJsonObject &reply);
    // Asks for the user token of the "/1.0/parvel/" calls. A reply with "result" 0 stores its token and
    // registers the device for push; a failure stores the empty token.
    static void fetchUserToken();
    // Tells the screens that a user is now logged in, so that they load what belongs to the user (the
    // home's community, cards and configuration, the message centre).
    static void announceLogin();
    // The stored password of `mobile`: the re-login credentials', else the remembered account's; null
    // when neither belongs to that number.
    static QString storedPassword(const QString &mobile);
    // After the password of `mobile` has changed: the re-login credentials and the remembered account
    // follow it when they belong to that number.
    static void passwordChanged(const QString &mobile, const QString &password);
};
