// The one table of grant durations that every grant and answer of door access sends: the index chosen
// with the five duration buttons gives "autype", "granttype", "starttime", "stoptime" and "usertype".
// Times are the device's local-time texts "yyyy-MM-dd HH:mm:ss" from the moment of sending; a
// permanent grant sends "0000-00-00 00:00:00" for both. Also the texts of the "usertype" codes.
#pragma once

#include <QString>
#include <QStringList>

struct GrantDuration {
    QString autype;
    QString granttype;
    QString starttime;
    QString stoptime;
    QString usertype;

    static inline const QString kNoTime = QStringLiteral("0000-00-00 00:00:00");
    // The hub's button titles, by index; button tags are 888 + index.
    static inline const QStringList kTitles = {QStringLiteral("2小时"), QStringLiteral("一天"),
                                               QStringLiteral("7天"), QStringLiteral("一年"),
                                               QStringLiteral("永久")};
    static constexpr int kFirstTag = 888;

    // The row of duration index `index` ("0" to "4"; any other text takes the fallback row), with "now"
    // the scheduler's clock.
    static GrantDuration forIndex(const QString &index);
    // "usertype" 1 to 5 as "永久", "7天", "1天", "2小时", "1年"; 0 as "未处理" when `withUnhandled`;
    // null for any other value (the caller leaves its text as it was).
    static QString usertypeText(const QString &usertype, bool withUnhandled = false);
};
