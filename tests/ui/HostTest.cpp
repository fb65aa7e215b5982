/*
 * Runs a small greeting screen, built by `GreetingController`, with a name field, a button and a
 * label, where the button ends editing and then writes a greeting from the typed name. One test
 * drives it through `TestDriver` in points; the other shows it in a real `WindowHost` and sends Qt
 * mouse and key events in pixels, checking that they reach the same views. The last test checks
 * how `WindowHost` picks its scale to fit a screen, and the pixel size that scale gives.
 */
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHost.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace pf;

namespace {

class GreetingController : public ViewController {
public:
    void viewDidLoad() override
    {
        m_name = new TextField(QRectF(20, 80, 280, 40));
        m_name->setPlaceholder(QStringLiteral("你的名字"));
        m_greeting = new Label(QRectF(20, 180, 280, 30));
        auto *ok = new Button(QRectF(20, 130, 280, 44));
        ok->setTitle(QStringLiteral("确定"));
        ok->setBackgroundColor(Color::rgb255(255, 102, 0));
        // Editing is ended before the name is read, so the greeting uses the field's finished text
        // and no field stays focused afterwards.
        ok->addTarget(Control::TouchUpInside, [this](Control *) {
            view()->endEditing(true);
            m_greeting->setText(QStringLiteral("你好，") + m_name->text());
        });
        for (View *v : std::initializer_list<View *>{m_name, ok, m_greeting})
            view()->addSubview(v);
    }

private:
    TextField *m_name = nullptr;
    Label *m_greeting = nullptr;
};

} // namespace

TEST(Host, DrivenScreenAnswersTapsAndTyping)
{
    ScopedVirtualScheduler scheduler;
    Window window;
    window.setRootViewController(new GreetingController);
    TestDriver driver(&window);
    ASSERT_TRUE(driver.typeText(driver.findByText(QStringLiteral("你的名字")), QStringLiteral("小明")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("你好，小明")));
    // The button's action ended editing, so nothing is first responder.
    EXPECT_EQ(window.firstResponder(), nullptr);
}

TEST(Host, MouseAndKeysOnTheRealWindowReachTheViews)
{
    ScopedVirtualScheduler scheduler;
    Window window;
    window.setRootViewController(new GreetingController);
    WindowHost host(&window);
    host.show();
    // 640×1136 is the window's points doubled, so the host runs at scale 2 here.
    EXPECT_EQ(host.size(), QSize(640, 1136));
    TestDriver driver(&window);

    // Points are doubled into pixels on the host.
    QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, QPoint(2 * 160, 2 * 100));
    ASSERT_NE(window.firstResponder(), nullptr);
    // Keys go straight to the focused view's input widget.
    QTest::keyClicks(window.firstResponder()->inputWidget(), QStringLiteral("Li"));
    // (160, 152) in points lies inside the button, spanning 130 to 174.
    QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, QPoint(2 * 160, 2 * 152));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("你好，Li")));
}

TEST(Host, TheWindowTakesTheLargestScaleUpToTwoThatFitsTheScreen)
{
    struct Case {
        qreal points;
        int available;
        qreal scale;
    };
    const Case cases[] = {
        {568, 1200, 2.0},  // 1136 pixels and a title bar fit
        {568, 1024, 1.73}, // they do not: the largest hundredth that fits
        {480, 1024, 2.0},  // the short screen fits at 2
        {568, 100, 0.25},  // never smaller than a quarter
    };
    for (const Case &c : cases) {
        // The third argument is the 40 pixels kept for the title bar. At 568 points on 1200: 2 ×
        // 568 + 40 = 1176 fits. On 1024: (1024 - 40) / 568 ≈ 1.732, floored to 1.73. At 480: 960 +
        // 40 = 1000 fits at 2. On 100 the fit is far below a quarter, so 0.25 is used.
        EXPECT_DOUBLE_EQ(WindowHost::fittedScale(c.points, c.available, 40), c.scale)
            << c.points << " points on " << c.available;
    }
    Window window(QRectF(0, 0, 320, 568));
    WindowHost host(&window, 1.73);
    // At scale 1.73, 320 × 1.73 = 553.6 and 568 × 1.73 = 982.64, rounded to 554 × 983.
    EXPECT_EQ(host.size(), QSize(554, 983));
}
