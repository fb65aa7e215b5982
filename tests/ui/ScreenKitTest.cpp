/*
 * Checks small pieces of the UI kit one at a time. The add helper builds a subview from a
 * ViewProps bundle, ScreenRegistry registers screens by class, and pushIfNavigated/popIfNavigated
 * push and pop with or without an enclosing NavigationController. The last test checks Screen's
 * tall test. Only the Screen test touches process-wide state, and it restores that state before it
 * returns.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace pf;

TEST(ViewProps, SetsWhatEachViewHasAndLeavesTheRest)
{
    View root(QRectF(0, 0, 320, 480));
    // Only the named fields of the designated initializer are applied; the label's text still
    // comes from its constructor.
    auto *label = add(&root, new Label(QRectF(10, 10, 100, 20), "标题"),
                      {.textColor = Color::redColor(),
                       .font = Font::boldSystemFont(24),
                       .alignment = Qt::AlignCenter,
                       .tag = 7});
    // On a Button, textColor becomes the title color for the Normal state and alignment becomes
    // the content horizontal alignment.
    auto *button = add(&root, new Button(QRectF(10, 40, 100, 30)),
                       {.background = Color::gray(),
                        .textColor = Color::blueColor(),
                        .alignment = Qt::AlignRight,
                        .cornerRadius = 4});
    auto *field =
        add(&root, new TextField(QRectF(10, 80, 100, 30)), {.placeholder = "手机号码", .hidden = true});

    ASSERT_EQ(root.subviews().size(), 3u);
    EXPECT_EQ(root.subviews()[0], label);
    EXPECT_EQ(label->textColor(), Color::redColor());
    EXPECT_EQ(label->font(), Font::boldSystemFont(24));
    EXPECT_EQ(label->textAlignment(), Qt::AlignCenter);
    EXPECT_EQ(label->tag(), 7);
    EXPECT_EQ(label->text(), "标题");

    EXPECT_EQ(button->titleColorForState(Control::Normal), Color::blueColor());
    EXPECT_EQ(button->contentHorizontalAlignment(), Qt::AlignRight);
    EXPECT_EQ(button->backgroundColor(), Color::gray());
    EXPECT_EQ(button->cornerRadius(), 4);
    // The button was given no tag, so it keeps the default of 0; the field likewise keeps left
    // text alignment.
    EXPECT_EQ(button->tag(), 0);

    EXPECT_EQ(field->placeholder(), "手机号码");
    EXPECT_TRUE(field->isHidden());
    EXPECT_EQ(field->textAlignment(), Qt::AlignLeft);
}

TEST(ScreenRegistry, TakesTheNameFromTheClassAndSaysWhetherTheServerMayOpenIt)
{
    ScreenRegistry registry;
    registry.add<NavigationController>(ScreenRegistry::ServerMayOpen);
    registry.add<ViewController>(ScreenRegistry::AppOnly);
    // Names come from the qualified C++ class names, listed in the order they were added.
    EXPECT_EQ(registry.classNames(), QStringList({"pf::NavigationController", "pf::ViewController"}));
    EXPECT_TRUE(registry.serverMayOpen("pf::NavigationController"));
    EXPECT_FALSE(registry.serverMayOpen("pf::ViewController"));
    EXPECT_NE(registry.create("pf::NavigationController"), nullptr);
}

TEST(Navigation, PushIfNavigatedPushesInsideAStackAndDropsTheScreenOutside)
{
    NavigationController navigation(new ViewController);
    ViewController *root = navigation.topViewController();
    auto pushed = std::make_unique<ViewController>();
    QPointer<ViewController> watch = pushed.get();
    // root sits inside navigation, so the screen is pushed and becomes the top; ownership passes
    // in through the unique_ptr.
    root->pushIfNavigated(std::move(pushed), false);
    EXPECT_EQ(navigation.topViewController(), watch.data());
    watch->popIfNavigated(false);
    EXPECT_EQ(navigation.topViewController(), root);

    // alone has no navigation controller, so the screen handed to it is not kept: after these
    // calls the QPointer reads null.
    ViewController alone;
    auto dropped = std::make_unique<ViewController>();
    QPointer<ViewController> gone = dropped.get();
    alone.pushIfNavigated(std::move(dropped), false);
    alone.popIfNavigated(false);
    EXPECT_TRUE(gone.isNull());
}

TEST(Screen, IsTallOnlyAt568Points)
{
    Screen::setHeight(480);
    EXPECT_FALSE(Screen::isTall());
    Screen::setHeight(568);
    EXPECT_TRUE(Screen::isTall());
    // Screen height is shared by the whole process, so it is reset to keep 568 from leaking into
    // other tests.
    Screen::reset();
}
