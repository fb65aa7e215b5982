/*
 * A 44-point table row holding one centred label, whose frame layoutSubviews sets again on each
 * layout pass.
 */
#include "app/account/LogoutCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

LogoutCell::LogoutCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, 44));
    setSelectionStyle(SelectionStyle::None);
    m_logout = pf::add(contentView(), new pf::Label(QRectF(0, 0, 300, 44), QStringLiteral("退  出")),
                       {.background = pf::Color::clear(),
                        .textColor = pf::Color::redColor(),
                        .font = pf::Font::systemFont(18),
                        .alignment = Qt::AlignCenter});
}

void LogoutCell::layoutSubviews()
{
    pf::TableViewCell::layoutSubviews();
    const QRectF content = contentView()->bounds();
    // On system 7 and later the label fills the content view; earlier it is 20 points narrower,
    // like the 300-wide frame it starts with.
    if (pf::Screen::systemVersionNumber() >= 7.0f)
        m_logout->setFrame(content);
    else
        m_logout->setFrame(QRectF(0, 0, content.width() - 20, content.height()));
}
