/*
 * Builds the sheet shown for an address the app asks to open. show() sizes a dimmed sheet to the
 * whole window, adds a bottom panel with a heading, the address and a back button, and lays the
 * sheet over the window. heading() and shownAddress() choose their text by whether the scheme is
 * "tel" or "telprompt". The back button calls close(), which removes the sheet and schedules its
 * deletion, so nothing else has to keep or free it.
 */
#include "platform/device/OpenedAddressSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"
#include "platform/ui/Window.h"

namespace pf {

namespace {

constexpr qreal kSheetMargin = 12;
constexpr qreal kSheetPanelHeight = 150;

// True for "tel" and "telprompt" in any case, so "TEL:123" dials just as "telprompt:123" does.
bool isDialling(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("tel") || scheme == QLatin1String("telprompt");
}

} // namespace

OpenedAddressSheet::OpenedAddressSheet(const QUrl &url) : m_url(url)
{
    setBackgroundColor(Color::white(0, 0.4f));
}

QString OpenedAddressSheet::heading(const QUrl &url)
{
    return isDialling(url) ? QStringLiteral("呼叫（演示）") : QStringLiteral("打开（演示）");
}

QString OpenedAddressSheet::shownAddress(const QUrl &url)
{
    // "tel:" keeps the number as its path ("tel://" would make it a host).
    if (isDialling(url))
        return url.host() + url.path(QUrl::FullyDecoded);
    return url.toString();
}

bool OpenedAddressSheet::show(const QUrl &url, Window *window)
{
    if (!window)
        return false;
    auto *sheet = new OpenedAddressSheet(url);
    const QSizeF size = window->bounds().size();
    sheet->setFrame(QRectF(QPointF(), size));
    // The panel spans the full width at the bottom. On a 320×480 window its top is at 480 − 150 =
    // 330.
    auto *panel =
        add(sheet, new View(QRectF(0, size.height() - kSheetPanelHeight, size.width(), kSheetPanelHeight)),
            {.background = Color::white(0.92f)});
    const qreal width = size.width() - 2 * kSheetMargin;
    add(panel, new Label(QRectF(kSheetMargin, 8, width, 24), heading(url)),
        {.background = Color::clear(),
         .textColor = Color::rgb255(110, 110, 110),
         .font = Font::systemFont(13),
         .alignment = Qt::AlignCenter});
    auto *address = add(panel, new Label(QRectF(kSheetMargin, 34, width, 44), shownAddress(url)),
                        {.background = Color::clear(),
                         .textColor = Color::black(),
                         .font = Font::boldSystemFont(isDialling(url) ? 22 : 14),
                         .alignment = Qt::AlignCenter});
    address->setNumberOfLines(2);
    // The button's top is at 150 − 56 = 94 within the panel, which leaves 12 points under its
    // 44-point height.
    auto *back = add(panel, new Button(QRectF(kSheetMargin, kSheetPanelHeight - 56, width, 44)),
                     {.background = Color::whiteColor(), .font = Font::systemFont(15), .cornerRadius = 4});
    back->setTitle(kBack);
    back->setTitleColor(Color::rgb255(0, 122, 255));
    back->addTarget(Control::TouchUpInside, [sheet](Control *) { sheet->close(); });
    // Any editing in the window is ended before the sheet is laid over it.
    window->endEditing(true);
    window->addOverlay(sheet);
    return true;
}

void OpenedAddressSheet::close()
{
    removeFromSuperview();
    // Deletion is deferred because close runs inside the handler of the back button, which is a
    // child of this sheet.
    deleteLater();
}

} // namespace pf
