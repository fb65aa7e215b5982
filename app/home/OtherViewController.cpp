/*
 * Builds the result page when the view loads: a title bar, then a read-only white text view
 * filling the screen below it. The result must be set before the view loads, because a later
 * setResult is never copied into the text view.
 */
#include "app/home/OtherViewController.h"

#include "app/common/AppStyle.h"
#include "app/shell/TitleBar.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewProps.h"

void OtherViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    pf::View *root = view();
    root->setBackgroundColor(AppColor::baseBackground());
    const TitleBar bar =
        TitleBar::add(root, {.title = QStringLiteral("扫描结果")}, [this](pf::Control *) { backClick(); });
    // The text view starts 10 points under the bar and ends 10 above the screen's bottom. For
    // example, a bar ending at 64 on a 480-point screen gives a top of 74 and a height of 396.
    const qreal top = bar.bar->frame().bottom() + 10;
    m_txtResult =
        pf::add(root, new pf::TextView(QRectF(10, top, 300, pf::Screen::bounds().height() - top - 10)),
                {.background = pf::Color::whiteColor(),
                 .textColor = pf::Color::black(),
                 .font = pf::Font::systemFont(15)});
    m_txtResult->setEditable(false);
    if (!m_result.isNull())
        m_txtResult->setText(m_result);
}

void OtherViewController::backClick()
{
    popIfNavigated(true);
}
