/*
 * Lays out a two-label row that splits the screen width in half; both labels are 30 points tall at
 * y 10.
 */
#include "app/feeoffset/ENextCell.h"

#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

ENextCell::ENextCell(const QString &reuseIdentifier) : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    // For example, on a 375-point screen half is 187.5, so the left label spans 10 to 187.5 and
    // the right spans 187.5 to 365.
    const qreal half = pf::Screen::bounds().width() / 2;
    const pf::ViewProps props{.background = pf::Color::clear(), .font = pf::Font::systemFont(15)};
    classificationLabel = pf::add(contentView(), new pf::Label(QRectF(10, 10, half - 10, 30)), props);
    moneyLabel = pf::add(contentView(), new pf::Label(QRectF(half, 10, half - 10, 30)), props);
}
