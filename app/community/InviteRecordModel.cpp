/*
 * Turns an invitation's raw fields into display text and works out the invitation reward.
 */
#include "app/community/InviteRecordModel.h"

#include "app/community/EpochText.h"

QString InviteRecordModel::statusText() const
{
    if (status == QLatin1String("1"))
        return QStringLiteral("已注册");
    if (status == QLatin1String("2"))
        return QStringLiteral("注册中");
    if (status == QLatin1String("3"))
        return QStringLiteral("已失效");
    if (status == QLatin1String("4"))
        return QStringLiteral("邀请无效");
    return status;
}

QString InviteRecordModel::timeText(const QString &seconds)
{
    return epochText(seconds, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString *InviteRecordModel::field(const QString &key)
{
    // Maps the four reply keys to their members; any other key goes to BaseModel.
    if (QString *f = fieldIn(key, {{"mobile", &mobile},
                                   {"create_time", &create_time},
                                   {"status", &status},
                                   {"register_time", &register_time}}))
        return f;
    return BaseModel::field(key);
}

InviteReward InviteReward::forRegistrations(int registered)
{
    InviteReward reward;
    // A negative count reads as 0.
    registered = qMax(0, registered);
    reward.registered = registered;
    reward.earned = registered / 10 * kPerTen;
    reward.sent = reward.earned;
    // Counts the registrations past the last full ten: 23 gives earned 2 × 50 = 100 and
    // stillNeeded 10 − 3 = 7. At exactly 20, stillNeeded is a whole 10.
    reward.stillNeeded = 10 - registered % 10;
    return reward;
}
