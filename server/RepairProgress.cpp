/*
 * Derives a record's progress from its own state fields. stageOf maps a record to one of four
 * stages by kind, and stepsPassed turns that stage into the number of ladder steps to emit. steps
 * then walks the fixed ladder, filling each step's note and time from the seeded step of the same
 * state, and adds either a waiting step or the rating. rated and ratingFields say which fields
 * hold a rating for each kind; RepairRoutes uses the same two functions when it reads and writes
 * ratings.
 */
#include "server/RepairProgress.h"

namespace server {

namespace {

enum class Stage { Waiting, InHand, Finished, Rated };

// The steps a record passes, by their step state.
struct LadderStep {
    const char *state;
    const char *name;
};
// The order matters: stepsPassed counts from the front, so the ladder must stay in submission
// order.
constexpr LadderStep kLadder[] = {{"0", "已提交"}, {"1", "已受理"}, {"2", "处理中"}, {"3", "处理完成"}};

QString recordText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

Stage stageOf(RepairProgress::Kind kind, const QJsonObject &record)
{
    const QString state = recordText(record, "state");
    const QString shopState = recordText(record, "shop_state");
    // Waiting takes precedence for every kind: state "0", or state "10" for a public repair.
    if (state == u"0" || (kind == RepairProgress::Kind::Repair && state == u"10"))
        return Stage::Waiting;
    if (kind == RepairProgress::Kind::Personal)
        return (state == u"4" && shopState == u"7") || shopState == u"6" ? Stage::Finished : Stage::InHand;
    // For complaints and public repairs, "4" is finished, "99" is rated, and anything else, such
    // as "2", is in hand.
    return state == u"4" ? Stage::Finished : state == u"99" ? Stage::Rated : Stage::InHand;
}

// How many of the ladder's steps a record at `stage` has passed.
qsizetype stepsPassed(Stage stage)
{
    // Rated falls into the last branch together with Finished, so both emit all four steps.
    return stage == Stage::Waiting ? 1 : stage == Stage::InHand ? 3 : 4;
}

QJsonObject progressStep(const QString &name, const QString &note, const QString &time, const char *state)
{
    return QJsonObject{{QStringLiteral("state_name"), name},
                       {QStringLiteral("content"), note},
                       {QStringLiteral("create_time"), time},
                       {QStringLiteral("state"), QLatin1String(state)}};
}

// The seeded step of step state `state`, or none.
QJsonObject seededStep(const QJsonArray &seeded, const char *state)
{
    for (const QJsonValue &step : seeded) {
        if (step.toObject().value(QStringLiteral("state")).toString() == QLatin1String(state))
            return step.toObject();
    }
    return {};
}

} // namespace

RepairProgress::RatingFields RepairProgress::ratingFields(Kind kind)
{
    return kind == Kind::Personal ? RatingFields{"sorce", "sorce_note", "sorce_time"}
                                  : RatingFields{"is_consent", "final_evaluate_note", "final_evaluate_time"};
}

bool RepairProgress::rated(Kind kind, const QJsonObject &record)
{
    if (kind == Kind::Personal)
        return !recordText(record, ratingFields(kind).choice).isEmpty();
    return recordText(record, "state") == u"99";
}

QJsonArray RepairProgress::steps(Kind kind, const QJsonObject &record, const QJsonArray &seeded)
{
    const Stage stage = stageOf(kind, record);
    QJsonArray steps;
    // The first step carries the record's own time. Each later step takes its seed's create_time,
    // or else inherits the time of the step before it. For example, with record time "100" and
    // only a seeded state "2" step at "300", the times come out as 100, 100, 300.
    QString time = recordText(record, "create_time");
    for (qsizetype i = 0; i < stepsPassed(stage); ++i) {
        const QJsonObject seed = seededStep(seeded, kLadder[i].state);
        // The i > 0 guard keeps the first step at the record's own time even when the seed carries
        // a state "0" step with another time.
        if (i > 0)
            time = seed.value(QStringLiteral("create_time")).toString(time);
        steps.append(progressStep(QString::fromUtf8(kLadder[i].name),
                                  seed.value(QStringLiteral("content")).toString(), time, kLadder[i].state));
    }
    if (stage == Stage::Waiting)
        steps.append(progressStep(QStringLiteral("等待处理"), QString(), time, "0"));
    if (!rated(kind, record))
        return steps;
    const RatingFields fields = ratingFields(kind);
    const QString choice = recordText(record, fields.choice);
    const QString words = recordText(record, fields.words).trimmed();
    // Choice "1" reads 满意 and any other non-empty choice reads 不满意. An empty choice gives no
    // verdict, and then the words are dropped too: choice "0" with words "slow" gives "不满意：slow".
    const QString verdict = choice.isEmpty() ? QString()
                            : choice == u"1" ? QStringLiteral("满意")
                                             : QStringLiteral("不满意");
    const QString note =
        verdict.isEmpty() || words.isEmpty() ? verdict : verdict + QStringLiteral("：") + words;
    if (kind == Kind::Personal) {
        // The rating joins the last step, which keeps the word of the list row.
        QJsonObject last = steps.last().toObject();
        const QString said = last.value(QStringLiteral("content")).toString();
        const QString rating = QStringLiteral("已评价 · ") + note;
        last.insert(QStringLiteral("content"), said.isEmpty() ? rating : said + u'\n' + rating);
        steps.replace(steps.size() - 1, last);
        return steps;
    }
    const QString ratedAt = recordText(record, fields.time);
    // When the rating time is missing, the step takes the last ladder time instead.
    steps.append(progressStep(QStringLiteral("评价完成"), note, ratedAt.isEmpty() ? time : ratedAt, "99"));
    return steps;
}

} // namespace server
