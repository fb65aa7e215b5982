// The logged-in user's record, archived in the settings store under "USER_DETAIL": the user is logged in
// exactly when it is there. Every field is text; a null text is a field the server did not send.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

class LMUserDetail {
public:
    QString model;
    QString ID;
    QString username;
    QString mobile;
    QString buildName;
    QString build_id;
    QString communityName;
    QString community_id;
    QString showInNeighbor;
    QString nickname;
    QString room;
    QString portraitUrl;
    QString chatName;
    QString name;

    // A new record from a reply: entries named like a field fill it ("id", "build_name",
    // "community_name" and "is_show_in_neighbor" fill `ID`, `buildName`, `communityName` and
    // `showInNeighbor`); numbers are kept as their text; other keys are ignored. Not stored.
    static LMUserDetail userDetailWithDic(const QJsonObject &dictionary);
    // The stored record, read afresh on every call; none when logged out or unreadable.
    static std::optional<LMUserDetail> getUserDetail();
    // Stores the record, or removes it (logging out) when given none.
    static void updateUserDetail(const std::optional<LMUserDetail> &detail);
    static bool isLogin();
    // Counts the residents who left this run: it changes when a stored record is removed or replaced by
    // another user's, never at a log-in after nobody. A request notes it when sent, so that its reply
    // can tell whether it is still for the resident (or the log-in road) it was sent for.
    static quint64 residentGeneration();
    // Whether a stored log-in could not be read (a damaged record logged the resident out, or the
    // credentials file was damaged) and nobody was told yet; answers true once.
    static bool takeLogInUnreadable();

    QByteArray encodeWithCoder() const;
    static std::optional<LMUserDetail> initWithCoder(const QByteArray &archive);

private:
    // The text fields of a damaged archive up to where it breaks, their names in `kept`; none when no
    // field could be read.
    static std::optional<LMUserDetail> readableFields(const QByteArray &archive, QStringList *kept);
};
