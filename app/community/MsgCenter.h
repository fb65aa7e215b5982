// One message of the message centre, from one element of a page's "MList". Every field is the reply
// value's text as it came; a key the reply lacks leaves a null text.
#pragma once

#include "app/common/BaseModel.h"

class MsgCenter : public BaseModel {
public:
    // The kinds that open a detail, by `subtype`.
    enum Kind { Coupon = 4, Booking = 6, Feedback = 7, CardMessage = 8, Activity = 9, Vote = 10 };

    static MsgCenter initWithDic(const QJsonObject &dic) { return recordWithDataDict<MsgCenter>(dic); }

    // The unread marker shows unless the mark has a non-zero integer value (also when it is missing).
    bool isUnread() const;

    QString bid;
    QString cid;
    QString creationtime;
    QString ID;
    QString isdeleted;
    QString isread;
    QString maintype;
    QString outlink;
    QString relatedid;
    QString subtype;
    QString title;
    QString cardid;
    QString content;
    QString name;
    QString imageurl;

protected:
    QString *field(const QString &key) override;
};
