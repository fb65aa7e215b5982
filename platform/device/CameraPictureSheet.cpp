/*
 * Lays out and runs the picture sheet. showIn builds the whole panel from the window's current
 * size and adds the sheet as the window's overlay. Each name button calls finish with its index,
 * and cancel calls it with -1. finish acts only once: it takes the sheet off screen, reports the
 * index to chosen, then schedules the sheet's deletion.
 */
#include "platform/device/CameraPictureSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <algorithm>

namespace pf {

namespace {

constexpr qreal kMargin = 8;
constexpr qreal kTitleHeight = 32;
constexpr qreal kRowHeight = 40;
constexpr qreal kCancelHeight = 44;
constexpr int kColumns = 2;

// add attaches the button to parent with a white background, 14-point font and rounded corners;
// the title is drawn in blue.
Button *makeButton(View *parent, const QRectF &frame, const QString &title)
{
    auto *button = add(parent, new Button(frame),
                       {.background = Color::whiteColor(), .font = Font::systemFont(14), .cornerRadius = 4});
    button->setTitle(title);
    button->setTitleColor(Color::rgb255(0, 122, 255));
    return button;
}

} // namespace

CameraPictureSheet::CameraPictureSheet(const QString &title, const QStringList &names,
                                       const QString &cancelTitle)
    : m_title(title), m_names(names), m_cancelTitle(cancelTitle)
{
    // A translucent black dims the whole window behind the panel.
    setBackgroundColor(Color::white(0, 0.4f));
}

bool CameraPictureSheet::showIn(Window *window)
{
    if (!window)
        return false;
    const QSizeF size = window->bounds().size();
    setFrame(QRectF(QPointF(), size));
    // Rounds up, so 5 names give 3 rows.
    const int rows = int((m_names.size() + kColumns - 1) / kColumns);
    const qreal gridHeight = rows * kRowHeight;
    // The panel keeps the top of the window free, so the screen behind is still seen.
    const qreal chrome = kTitleHeight + 2 * kMargin + kCancelHeight + kMargin;
    // The panel grows with the rows but stops at three quarters of the window's height. For
    // example, chrome is 32 + 16 + 44 + 8 = 100, so 3 rows of 40 give a panel 220 high on a
    // 600-high window, under the cap of 450.
    const qreal panelHeight = std::min(size.height() * 0.75, chrome + gridHeight);
    auto *panel = add(this, new View(QRectF(0, size.height() - panelHeight, size.width(), panelHeight)),
                      {.background = Color::white(0.92f)});
    add(panel, new Label(QRectF(kMargin, 0, size.width() - 2 * kMargin, kTitleHeight), m_title),
        {.background = Color::clear(),
         .textColor = Color::rgb255(110, 110, 110),
         .font = Font::systemFont(13),
         .alignment = Qt::AlignCenter});
    const qreal gridTop = kTitleHeight;
    // The grid gets whatever the chrome leaves. When the cap applies, the grid is shorter than its
    // content and scrolls.
    const qreal gridShown = panelHeight - chrome;
    auto *grid = add(panel, new ScrollView(QRectF(0, gridTop, size.width(), gridShown)),
                     {.background = Color::clear()});
    grid->setContentSize(QSizeF(size.width(), gridHeight));
    // Two columns with margins outside and between them: a 320-wide window gives (320 - 24) / 2 =
    // 148.
    const qreal width = (size.width() - (kColumns + 1) * kMargin) / kColumns;
    for (int i = 0; i < m_names.size(); ++i) {
        const qreal x = kMargin + (i % kColumns) * (width + kMargin);
        const qreal y = (i / kColumns) * kRowHeight;
        // Each button is a margin shorter than its row, which leaves a gap between rows. The
        // handler captures the index, so each button reports its own name's position.
        makeButton(grid, QRectF(x, y, width, kRowHeight - kMargin), m_names.at(i))
            ->addTarget(Control::TouchUpInside, [this, i](Control *) { finish(i); });
    }
    makeButton(
        panel,
        QRectF(kMargin, panelHeight - kMargin - kCancelHeight, size.width() - 2 * kMargin, kCancelHeight),
        m_cancelTitle)
        ->addTarget(Control::TouchUpInside, [this](Control *) { finish(-1); });
    // Any editing in the window is ended before the overlay goes up.
    window->endEditing(true);
    window->addOverlay(this);
    return true;
}

void CameraPictureSheet::finish(int index)
{
    // Only the first finish counts, so a second tap reports nothing more.
    if (m_finished)
        return;
    m_finished = true;
    // The chosen callback may delete the sheet. The guarded pointer shows whether it still exists
    // before deleteLater is called.
    QPointer<CameraPictureSheet> self(this);
    removeFromSuperview();
    setHidden(true);
    if (chosen)
        chosen(index);
    if (self)
        deleteLater();
}

} // namespace pf
