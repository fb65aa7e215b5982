/*
 * Builds the three labels of a fixed 44-point row in code and adds them to the content view; the
 * labels stay public so callers can fill them.
 */
#include "app/views/SelectCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Label.h"

SelectCell::SelectCell(Style style, const QString &reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier)
{
    lblName = new pf::Label(QRectF(22, 0, 100, kRowHeight));
    lblName->setBackgroundColor(pf::Color());
    lblName->setTextColor(AppColor::secondaryText());
    lblName->setFont(AppFont::small());

    lblContent = new pf::Label(QRectF(98, 0, 190, kRowHeight));
    lblContent->setBackgroundColor(pf::Color());
    lblContent->setTextColor(AppColor::bodyText());
    lblContent->setFont(AppFont::small());
    lblContent->setTextAlignment(Qt::AlignRight);

    // Its 1-point height at y = kRowHeight − 1 (43) puts the line on the row's bottom pixel.
    lblLine = new pf::Label(QRectF(22, kRowHeight - 1, 276, 1));
    lblLine->setBackgroundColor(AppColor::brand());

    contentView()->setBackgroundColor(pf::Color::white(1));
    contentView()->addSubview(lblName);
    contentView()->addSubview(lblContent);
    contentView()->addSubview(lblLine);
}
