#include "app/views/SelectCell.h"

#include "platform/ui/Label.h"

SelectCell::SelectCell(Style style, const QString &reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier)
{
    lblName = new pf::Label(QRectF(22, 0, 100, kRowHeight));
    lblName->setBackgroundColor(pf::Color());
    lblName->setTextColor(pf::Color::rgb255(132, 132, 132));
    lblName->setFont(pf::Font::systemFont(14));

    lblContent = new pf::Label(QRectF(98, 0, 190, kRowHeight));
    lblContent->setBackgroundColor(pf::Color());
    lblContent->setTextColor(pf::Color::rgb255(49, 49, 49));
    lblContent->setFont(pf::Font::systemFont(14));
    lblContent->setTextAlignment(Qt::AlignRight);

    lblLine = new pf::Label(QRectF(22, kRowHeight - 1, 276, 1));
    lblLine->setBackgroundColor(pf::Color::rgb255(84, 27, 134));

    contentView()->setBackgroundColor(pf::Color::white(1));
    contentView()->addSubview(lblName);
    contentView()->addSubview(lblContent);
    contentView()->addSubview(lblLine);
}
