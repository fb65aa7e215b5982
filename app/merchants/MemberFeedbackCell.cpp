/*
 * Builds the feedback row: the message above its date on the left, and a right-aligned status
 * label that the controller fills.
 */
#include "app/merchants/MemberFeedbackCell.h"

#include "app/common/AppStyle.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/ViewProps.h"

MemberFeedbackCell::MemberFeedbackCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    // Rows are 49 high: a 20-high message at y 5 and an 18-high date at y 26.
    setFrame(QRectF(0, 0, 320, 49));
    pf::View *content = contentView();
    m_lblContent = pf::add(content, new pf::Label(QRectF(12, 5, 230, 20)),
                           {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_lblDate = pf::add(content, new pf::Label(QRectF(12, 26, 200, 18)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(12)});
    // The status sits right-aligned in the last 63 points, from x 245 to 308.
    m_fbStatus = pf::add(
        content, new pf::Label(QRectF(245, 14, 63, 20)),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(13), .alignment = Qt::AlignRight});
    setSelectedBackgroundView(new SelectedBgView(content->bounds()));
}
