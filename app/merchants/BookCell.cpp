/*
 * Builds a fixed 320 by 49 booking row. A one-point light line runs along the top and a grey one
 * along the bottom. The date label sits above the content label, which uses the secondary colour.
 * The bold, brand-coloured state label is right-aligned at the right edge. The selected background
 * covers the content view's bounds.
 */
#include "app/merchants/BookCell.h"

#include "app/common/AppStyle.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/ViewProps.h"

BookCell::BookCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, 49));
    pf::View *content = contentView();
    pf::add(content, new pf::View(QRectF(0, 0, 320, 1)),
            {.background = pf::Color::hex(QStringLiteral("#F5EDE1"))});
    pf::add(content, new pf::View(QRectF(0, 48, 320, 1)),
            {.background = pf::Color::hex(QStringLiteral("#CDCFCD"))});
    m_lblDate = pf::add(content, new pf::Label(QRectF(12, 5, 220, 20)),
                        {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_lblContent = pf::add(content, new pf::Label(QRectF(12, 26, 240, 18)),
                           {.background = pf::Color::clear(),
                            .textColor = AppColor::secondaryText(),
                            .font = pf::Font::systemFont(12)});
    m_lblOrderNO = pf::add(content, new pf::Label(QRectF(250, 14, 58, 20)),
                           {.background = pf::Color::clear(),
                            .textColor = AppColor::brand(),
                            .font = pf::Font::boldSystemFont(14),
                            .alignment = Qt::AlignRight});
    setSelectedBackgroundView(new SelectedBgView(content->bounds()));
}
