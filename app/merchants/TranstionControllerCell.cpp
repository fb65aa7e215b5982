/*
 * Builds a 60-point row with a 15-point content label, a 12-point date label in the secondary
 * colour below it, and an "ico_arrow" image at the right edge. The selected background covers the
 * content view's bounds at build time. The list sets the label texts and the content colour.
 */
#include "app/merchants/TranstionControllerCell.h"

#include "app/common/AppStyle.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewProps.h"

TranstionControllerCell::TranstionControllerCell(const QString &reuseIdentifier)
    : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 320, 60));
    pf::View *content = contentView();
    m_lblContent = pf::add(content, new pf::Label(QRectF(15, 9, 270, 22)),
                           {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
    m_lblDate = pf::add(content, new pf::Label(QRectF(15, 33, 270, 18)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(12)});
    m_rowIndicator = pf::add(content, new pf::ImageView(QRectF(296, 23, 8, 13)));
    m_rowIndicator->setImage(pf::Image::named(QStringLiteral("ico_arrow")));
    // The selected background takes the content view's bounds once, so it keeps that size if the
    // row is later resized.
    setSelectedBackgroundView(new SelectedBgView(content->bounds()));
}
