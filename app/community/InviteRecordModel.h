// One invitation of the invitation records and results: the invited number, when it was sent, its
// registration status and when the friend registered.
#pragma once

#include "app/common/BaseModel.h"

class InviteRecordModel : public BaseModel {
public:
    QString mobile;
    QString create_time;
    QString status;
    QString register_time;

    // "已注册", "注册中", "已失效", "邀请无效" for "1" to "4"; any other value as it is.
    QString statusText() const;
    // Seconds since 1970 as "yyyy-MM-dd HH:mm:ss" in the device's time zone (0 is the first second of 1970).
    static QString timeText(const QString &seconds);

protected:
    QString *field(const QString &key) override;
};

// The reward of the invitation results: a red packet of 50 yuan for every completed ten registrations.
struct InviteReward {
    static constexpr int kPerTen = 50;

    int registered = 0;
    int earned = 0;
    int sent = 0; // the server reports no payouts: the same as earned
    int stillNeeded = 10;
    int next = kPerTen;

    static InviteReward forRegistrations(int registered);
};
