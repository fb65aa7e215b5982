// What a scanned text is, told from the text and the configured hosts alone: no request, no screen. The
// dispatch acts on the answer.
//
// Codes are told apart by their parsed address: http or https, the host equal to the configured one
// (letter case ignored) and, for doors, the path "/dr/". A link that merely contains one of the hosts
// somewhere else is not recognised, so no code can send the user's partner id to a host of its own.
#pragma once

#include <QMap>
#include <QString>

struct ScannedCode {
    enum class Kind {
        Blank,       // nothing but blanks: "扫描结果为空"
        Page,        // not recognised: the page that shows the text
        Door,        // a door link: `doorId`
        InvalidDoor, // a door link without a code: "门禁二维码无效"
        Rejected,    // a recognised kind with a value it cannot use: "无法识别"
        Partner,     // the partner platform: `sid` and `bid` ("" when absent)
        Coupon,      // a merchant's coupon: `bid` and `couponId`
        Join,        // a merchant to join: `bid`, and `cid` (the recommender, "" when absent)
        Pay,         // a transaction to pay: `payKind` ("T" or "Q") and `number`
        Points,      // a points transaction: `number`
        TakeCard,    // a card to take over: `bid` and `tcid`
    };
    static constexpr int kKindCount = int(Kind::TakeCard) + 1;

    // The hosts the codes are told apart by.
    struct Hosts {
        QString door;
        QString partner;
        QString memberCard;
        // The configured ones (settings whose defaults are the build's).
        static Hosts configured();
    };

    Kind kind = Kind::Page;
    QString doorId;
    QString sid;
    QString bid;
    QString cid;
    QString couponId;
    QString payKind;
    QString number;
    QString tcid;

    bool operator==(const ScannedCode &) const = default;

    static ScannedCode classify(const QString &text, const Hosts &hosts);

    // The query of a link: the text after the first "?", split at "&" and "?" into pieces, each piece
    // split at "=" into exactly a key and a value, then each decoded ("+" as a blank, percent escapes
    // as UTF-8). A later key replaces an earlier one; other pieces are dropped. Empty when there is no
    // "?", no valid pair, or an escape that does not decode as UTF-8.
    static QMap<QString, QString> getUrlParameters(const QString &text);

    // The partner's page for a scanned partner code: the code's text with the user's id appended as one
    // escaped value of its query.
    static QString partnerPage(const QString &text, const QString &uid);
};
