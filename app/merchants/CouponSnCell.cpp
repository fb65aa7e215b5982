/*
 * Builds the row that shows one of the resident's codes for a coupon, and works out each code's
 * state from its status and its date range. stateOn runs its checks in a fixed order and the first
 * match wins, so a used code reports Used even when it is also past end_date. The constructor
 * gives every subview a fixed frame that assumes a row 320 points wide. setUseEnabled always
 * changes the button's enabled flag and its useColor background together.
 */
#include "app/merchants/CouponSnCell.h"

#include "app/common/AppStyle.h"
#include "app/merchants/records/ReplyRecord.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

CouponSnCell::State CouponSnCell::stateOn(const QJsonObject &code, const QString &today)
{
    if (pf::intValue(code.value(QLatin1String("status"))) != 0)
        return State::Used;
    // The dates are compared as text, so the order is correct only while both sides use the same
    // zero-padded layout. Both checks are strict, so a code is still usable on its start_date and
    // on its end_date.
    if (today < text(code.value(QLatin1String("start_date"))))
        return State::NotYetValid;
    if (today > text(code.value(QLatin1String("end_date"))))
        return State::Expired;
    return State::Usable;
}

CouponSnCell::CouponSnCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    // The fixed frames of all the subviews below assume this 320-point width and kRowHeight.
    setFrame(QRectF(0, 0, 320, kRowHeight));
    setSelectionStyle(SelectionStyle::None);
    pf::View *content = contentView();
    m_snLbl = pf::add(content, new pf::Label(QRectF(15, 14, 210, 22)),
                      {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    m_dateLbl = pf::add(content, new pf::Label(QRectF(15, 44, 210, 20)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(12)});
    m_useBtn = pf::add(content, new pf::Button(QRectF(235, 23, 70, 34)),
                       {.background = useColor(true),
                        .textColor = pf::Color::whiteColor(),
                        .font = pf::Font::boldSystemFont(15),
                        .cornerRadius = 5});
    m_useBtn->setTitle(QStringLiteral("使用"));
    // The state image sits in roughly the button's place. It stays hidden until a row shows the
    // used or overdue mark.
    m_snStateImg = pf::add(content, new pf::ImageView(QRectF(240, 13, 56, 56)), {.hidden = true});
    // The separator line takes the last 2 points of the row's height.
    m_lineImg = pf::add(content, new pf::ImageView(QRectF(0, kRowHeight - 2, 320, 2)));
}

pf::Color CouponSnCell::useColor(bool enabled)
{
    return enabled ? AppColor::brand() : pf::Color::rgb255(200, 200, 200);
}

void CouponSnCell::setUseEnabled(bool enabled)
{
    m_useBtn->setEnabled(enabled);
    m_useBtn->setBackgroundColor(useColor(enabled));
}
