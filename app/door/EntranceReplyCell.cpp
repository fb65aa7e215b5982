/*
 * Lays out one row with name, community, date and state labels and an arrow, then fills it from a
 * record: setRecord sets the texts and takes the state's text and colour from stateOf.
 */
#include "app/door/EntranceReplyCell.h"

#include "app/common/TimeCharge.h"
#include "app/door/AccessRecord.h"
#include "app/door/GrantDuration.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

EntranceReplyCell::EntranceReplyCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    pf::View *content = contentView();
    m_nameLbl = pf::add(content, new pf::Label(QRectF(15, 6, 150, 20)), {.font = pf::Font::systemFont(15)});
    m_communityLbl = pf::add(content, new pf::Label(QRectF(15, 27, 150, 17)),
                             {.textColor = pf::Color::gray(), .font = pf::Font::systemFont(12)});
    m_dateLbl = pf::add(content, new pf::Label(QRectF(165, 27, 120, 17)),
                        {.textColor = pf::Color::gray(),
                         .font = pf::Font::systemFont(12),
                         .alignment = Qt::AlignRight | Qt::AlignVCenter});
    m_stateLbl = pf::add(content, new pf::Label(QRectF(165, 6, 120, 20)),
                         {.font = pf::Font::systemFont(14), .alignment = Qt::AlignRight | Qt::AlignVCenter});
    // x 293 places the arrow at the cell's right edge, past the right-aligned date and state
    // labels spanning 165 to 285.
    m_arrowIV = pf::add(content, new pf::ImageView(QRectF(293, 15, 19, 19)));
    m_arrowIV->setImage(pf::Image::named(QStringLiteral("arrrow_right.png")));
    setSelectedBackgroundView(new SelectedBgView(QRectF(0, 0, 320, kHeight)));
}

std::optional<EntranceReplyCell::State> EntranceReplyCell::stateOf(const QJsonObject &record, bool replyList)
{
    static const pf::Color waiting = pf::Color::rgb255(0, 160, 233);
    static const pf::Color refused = pf::Color::rgb255(208, 46, 9);
    static const pf::Color valid = pf::Color::rgb255(5, 189, 122);
    const QString type = AccessRecord::text(record, "type");
    const QString isdeleted = AccessRecord::text(record, "isdeleted");
    // Type "1" is waiting in the authorisation list or when isdeleted is "0", otherwise refused;
    // so type "1" with isdeleted "1" outside that list shows refused.
    if (type == QLatin1String("1")) {
        if (replyList || isdeleted == QLatin1String("0"))
            return State{QStringLiteral("未批复"), waiting};
        return State{QStringLiteral("拒绝"), refused};
    }
    if (type == QLatin1String("2")) {
        if (isdeleted == QLatin1String("1"))
            return State{QStringLiteral("已失效"), pf::Color::black()};
        // A usertype outside 1 to 5 gives a null text, so the label keeps its old text but still
        // turns green.
        return State{GrantDuration::usertypeText(AccessRecord::text(record, "usertype")), valid};
    }
    // Any other type leaves the state label untouched.
    return std::nullopt;
}

void EntranceReplyCell::setRecord(const QJsonObject &record, bool replyList)
{
    m_communityLbl->setText(AccessRecord::text(record, "name"));
    const QString created = TimeCharge::longlongToDayDateTime(AccessRecord::text(record, "creationtime"));
    // In the authorisation list an empty name or date leaves the label's previous text; the
    // application list sets both even when empty.
    if (replyList) {
        const QString toname = AccessRecord::text(record, "toname");
        if (!toname.isEmpty())
            m_nameLbl->setText(toname);
        if (!created.isEmpty())
            m_dateLbl->setText(created);
    } else {
        m_nameLbl->setText(AccessRecord::text(record, "fromname"));
        m_dateLbl->setText(created);
    }
    if (const std::optional<State> state = stateOf(record, replyList)) {
        if (!state->text.isNull())
            m_stateLbl->setText(state->text);
        m_stateLbl->setTextColor(state->color);
    }
}
