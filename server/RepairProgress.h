// Where a complaint or repair record stands, worked out of the record itself, so that its detail's
// progress says what the record's list row says. The app words a row of the complaint and public-repair
// lists by its "state" ("0" 等待处理, a public repair's "10" too; "4" 处理完成; "99" 评价完成; any other
// 处理中), and a personal repair by its state and "shop_state" ("0" 等待处理; state "4" with shop state "7",
// or shop state "6", 处理完成; any other 处理中); the detail screen shows the name of the progress's last
// step as the record's status. So the progress is a ladder of steps ending in the row's word:
//  - "已提交" at the record's time, then "等待处理" while it waits;
//  - "已提交", "已受理", "处理中" while it is in hand;
//  - those and "处理完成" once finished;
//  - a rated complaint or public repair (state "99") ends with "评价完成", noting the rating ("满意" or
//    "不满意" and the words) when the record carries one; a rated personal repair keeps its state, and
//    its rating ("已评价 · " and the same note) joins the note of its last step, which keeps the list
//    row's word (the personal list has no word of its own for a rated order).
// A seeded record's steps ("plans" of the seed, each with its step "state" "0" to "3") give the notes and
// times of the ladder's steps of the same state; a step the seed lacks has no note and the time of the
// step before it.
#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace server {

class RepairProgress {
public:
    enum class Kind { Repair, Complaint, Personal };

    // Where a record of `kind` keeps its rating: the choice ("1" satisfied, "0" not), the words, the time.
    struct RatingFields {
        const char *choice;
        const char *words;
        const char *time;
    };
    static RatingFields ratingFields(Kind kind);

    // Whether `record` was rated: a complaint or public repair by its state "99", a personal repair by the
    // choice it keeps (its state stays as it was).
    static bool rated(Kind kind, const QJsonObject &record);

    // The progress of `record`, of `kind`, as the detail screen shows it; `seeded` is its seed's steps.
    static QJsonArray steps(Kind kind, const QJsonObject &record, const QJsonArray &seeded);
};

} // namespace server
