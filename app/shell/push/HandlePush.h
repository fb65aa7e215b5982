// Remote push payloads: {"aps": {"alert": text}, "m": "<command>|<card id>"}. A known command ("c1" to
// "c16" except "c2") shows the alert in the notice banner and then either asks for a new login ("c6"),
// announces a deleted membership ("c8"), or downloads every card's unread counters and posts the
// command's notification with {"cardId": card id}, then "refreshHomeBadgle" and "refreshMsgCenterBadgle".
// Anything else is ignored without a word.
#pragma once

#include "app/shell/push/PushItem.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class HandlePush {
public:
    HandlePush() = delete;

    static void handelPushMessage(const QJsonObject &payload);
    // The counter download without a command (a refresh of the card badges).
    static void fetchPushAmounts();
    // Downloads and stores the counters; when both `command` and `cardId` are given, posts the
    // command's notification (commands without one post none), then the two badge notifications.
    static void fetchPushAmounts(const std::optional<QString> &command, const std::optional<QString> &cardId);

    // The cards' counters in a counter reply ("msgs": card id → counters); none when the reply holds no
    // card or does not say "result" 0.
    static std::optional<QList<PushItem>> countersFromReply(const QJsonObject &reply);

    // The notification a command posts after the download; empty for commands without one.
    static QString notificationForCommand(const QString &command);
};
