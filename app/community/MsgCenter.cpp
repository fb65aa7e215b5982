/*
 * Maps reply keys to MsgCenter fields for the BaseModel record reader, and reads the read mark.
 */
#include "app/community/MsgCenter.h"

#include "platform/foundation/NumberPrefix.h"

bool MsgCenter::isUnread() const
{
    // The mark is read as an integer: "0", and per the header a missing mark, give 0 and so count
    // as unread, while "1" counts as read.
    return pf::intValue(isread) == 0;
}

QString *MsgCenter::field(const QString &key)
{
    // The reply's "oid" fills ID; every other listed key fills the field of the same name.
    if (key == QLatin1String("oid"))
        return &ID;
    if (QString *f = fieldIn(key, {{"bid", &bid},
                                   {"cid", &cid},
                                   {"creationtime", &creationtime},
                                   {"isdeleted", &isdeleted},
                                   {"isread", &isread},
                                   {"maintype", &maintype},
                                   {"outlink", &outlink},
                                   {"relatedid", &relatedid},
                                   {"subtype", &subtype},
                                   {"title", &title},
                                   {"cardid", &cardid},
                                   {"content", &content},
                                   {"name", &name},
                                   {"imageurl", &imageurl}}))
        return f;
    // Keys not listed here go to the base model's own lookup.
    return BaseModel::field(key);
}
