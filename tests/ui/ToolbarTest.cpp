#include "platform/ui/Toolbar.h"

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using namespace pf;

namespace {

// The bar the fee forms put above the keyboard: black translucent, one done item that ends editing.
Toolbar *doneBar(View *input, int *taps = nullptr)
{
    auto *bar = new Toolbar(QRectF(0, 0, 320, 38));
    bar->setBarStyle(BarStyle::BlackTranslucent);
    bar->setItems({BarButtonItem::flexibleSpace(),
                   BarButtonItem::titled(QStringLiteral("完成"), BarButtonItem::Style::Done, [input, taps] {
                       if (taps)
                           ++*taps;
                       input->resignFirstResponder();
                   })});
    return bar;
}

} // namespace

TEST(Toolbar, ItemsLayOutFromTheLeftAndFlexibleSpacesTakeWhatIsLeft)
{
    ScopedVirtualScheduler scheduler;
    Window window(QRectF(0, 0, 320, 480));
    auto *bar = new Toolbar(QRectF(0, 0, 320, 44));
    window.addSubview(bar);
    int cancelled = 0;
    bar->setItems(
        {BarButtonItem::titled(QStringLiteral("取消"), BarButtonItem::Style::Plain, [&] { ++cancelled; }),
         BarButtonItem::fixedSpace(30), BarButtonItem::flexibleSpace(),
         BarButtonItem::titled(QStringLiteral("完成"), BarButtonItem::Style::Done, {})});
    bar->layoutIfNeeded();

    Button *cancel = bar->buttonForItem(0);
    Button *done = bar->buttonForItem(3);
    ASSERT_TRUE(cancel && done);
    EXPECT_EQ(bar->buttonForItem(1), nullptr);
    EXPECT_EQ(cancel->frame().x(), Toolbar::kMargin);
    EXPECT_EQ(cancel->frame().height(), 44);
    EXPECT_DOUBLE_EQ(done->frame().right(), 320 - Toolbar::kMargin) << "the flexible space pushes it right";
    EXPECT_TRUE(done->font().isBold());
    EXPECT_FALSE(cancel->font().isBold());

    // Without a flexible space the items stay packed at the left, the fixed space between them.
    bar->setItems({BarButtonItem::titled(QStringLiteral("甲"), BarButtonItem::Style::Plain, {}),
                   BarButtonItem::fixedSpace(30),
                   BarButtonItem::titled(QStringLiteral("乙"), BarButtonItem::Style::Plain, {})});
    bar->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(bar->buttonForItem(2)->frame().x(),
                     bar->buttonForItem(0)->frame().right() + 2 * Toolbar::kGap + 30);
    EXPECT_EQ(bar->subviews().size(), 2u) << "the former items' buttons are gone";

    bar->setItems(
        {BarButtonItem::titled(QStringLiteral("取消"), BarButtonItem::Style::Plain, [&] { ++cancelled; })});
    TestDriver driver(&window);
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    EXPECT_EQ(cancelled, 1);
}

// The accessory bar sits directly above the keyboard while its own input is edited, slides with the
// keyboard, and is taken away when another input without one takes over.
TEST(InputAccessoryView, ShowsAboveTheKeyboardOnlyWhileItsInputIsFirstResponder)
{
    for (const qreal height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        ScopedVirtualScheduler scheduler;
        Window window(QRectF(0, 0, 320, height));
        TestDriver driver(&window);
        auto *amount = new TextField(QRectF(10, 100, 300, 40));
        auto *name = new TextField(QRectF(10, 150, 300, 40));
        auto *note = new TextView(QRectF(10, 200, 300, 80));
        window.addSubview(amount);
        window.addSubview(name);
        window.addSubview(note);
        int doneTaps = 0;
        Toolbar *bar = doneBar(amount, &doneTaps);
        amount->setInputAccessoryView(bar);
        Toolbar *noteBar = doneBar(note);
        note->setInputAccessoryView(noteBar);
        EXPECT_FALSE(bar->window()) << "not shown before editing";

        const QRectF above(0, height - Keyboard::kHeight - 38, 320, 38);
        ASSERT_TRUE(driver.typeText(amount, QStringLiteral("12")));
        EXPECT_EQ(bar->window(), &window);
        EXPECT_EQ(bar->frame(), above);
        EXPECT_EQ(bar->pos(), QPointF(0, height)) << "shown from below the screen with the keyboard";
        scheduler->advance(Keyboard::kDuration / 2);
        EXPECT_GT(bar->pos().y(), above.y());
        EXPECT_LT(bar->pos().y(), height) << "moving with the keyboard";
        scheduler->advance(Keyboard::kDuration);
        EXPECT_EQ(bar->frame(), above);
        EXPECT_EQ(bar->pos(), above.topLeft());

        // Another input with no bar: the keyboard stays, the bar goes at once.
        ASSERT_TRUE(driver.typeText(name, QStringLiteral("a")));
        EXPECT_FALSE(bar->window());
        // A text view shows its own bar straight at the keyboard's top, which is already up.
        ASSERT_TRUE(driver.tap(note));
        EXPECT_EQ(noteBar->frame(), above);
        ASSERT_TRUE(driver.tap(amount));
        EXPECT_FALSE(noteBar->window());
        EXPECT_EQ(bar->frame(), above);

        // "完成" ends editing: the bar slides down with the keyboard and leaves the window.
        ASSERT_TRUE(driver.tapText(QStringLiteral("完成")));
        EXPECT_EQ(doneTaps, 1);
        EXPECT_EQ(window.firstResponder(), nullptr);
        EXPECT_EQ(bar->window(), &window) << "still sliding";
        scheduler->advance(Keyboard::kDuration + 0.01);
        EXPECT_FALSE(bar->window());
        EXPECT_EQ(amount->inputAccessoryView(), bar) << "kept for the next edit";

        // Editing again before the slide ends keeps the bar up.
        ASSERT_TRUE(driver.tap(amount));
        scheduler->advance(Keyboard::kDuration + 0.01);
        amount->resignFirstResponder();
        scheduler->advance(Keyboard::kDuration / 2);
        ASSERT_TRUE(driver.tap(amount));
        scheduler->advance(Keyboard::kDuration + 0.01);
        EXPECT_EQ(bar->window(), &window);
        EXPECT_EQ(bar->frame(), above);
    }
}

TEST(InputAccessoryView, GoesWithItsInput)
{
    ScopedVirtualScheduler scheduler;
    Window window(QRectF(0, 0, 320, 568));
    TestDriver driver(&window);
    auto *field = new TextField(QRectF(10, 100, 300, 40));
    window.addSubview(field);
    QPointer<Toolbar> bar = doneBar(field);
    field->setInputAccessoryView(bar);
    ASSERT_TRUE(driver.tap(field));
    ASSERT_EQ(bar->window(), &window);

    // A new bar replaces the shown one's ownership; the old one is deleted.
    QPointer<Toolbar> replacement = doneBar(field);
    field->setInputAccessoryView(replacement);
    EXPECT_TRUE(bar.isNull());

    field->resignFirstResponder();
    ASSERT_TRUE(driver.tap(field));
    ASSERT_EQ(replacement->window(), &window);
    delete field; // its screen closed while editing
    EXPECT_TRUE(replacement.isNull());
    EXPECT_EQ(driver.findByText(QStringLiteral("完成")), nullptr);
}
