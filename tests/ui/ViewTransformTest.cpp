// A view's transform moves what is drawn and touched about the view's centre, never its frame, and
// animates like the frame: in one go through Animation, or over and over through RepeatingAnimation.
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/RepeatingAnimation.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"

#include <gtest/gtest.h>

using namespace pf;

namespace {

// A white 100 × 100 root holding one red child.
struct Stage {
    View root{QRectF(0, 0, 100, 100)};
    View *child;

    explicit Stage(const QRectF &childFrame)
    {
        root.setBackgroundColor(Color::whiteColor());
        child = new View(childFrame);
        child->setBackgroundColor(Color::redColor());
        root.addSubview(child);
    }
    bool redAt(const QPointF &point)
    {
        const QImage shot = ViewRenderer::render(&root, 1);
        return shot.pixelColor(point.toPoint()) == QColor(Qt::red);
    }
    bool hitsChild(const QPointF &point) { return root.hitTest(point) == child; }
};

// The drawn horizontal scale of a view.
qreal drawnScale(const View *view)
{
    return view->transform().m11();
}

} // namespace

TEST(ViewTransform, ScaleAndQuarterTurnAboutTheCentreMoveDrawingAndTouchesNotTheFrame)
{
    struct Case {
        const char *name;
        QRectF frame;
        ViewTransform transform;
        std::vector<QPointF> inside, outside;
    };
    const Case cases[] = {
        // 20 × 20 at (40, 40) doubled: (30, 30) to (70, 70).
        {"scale 2", {40, 40, 20, 20}, ViewTransform::scaled(2), {{32, 32}, {68, 68}}, {{28, 50}, {72, 50}}},
        // 40 × 10 at (30, 45) turned clockwise: 10 wide, 40 tall about (50, 50).
        {"quarter turn",
         {30, 45, 40, 10},
         ViewTransform::rotated(90),
         {{50, 32}, {50, 68}},
         {{35, 50}, {65, 50}}},
        // Moved 20 right and halved: 10 × 10 about (70, 50).
        {"translate and halve",
         {40, 40, 20, 20},
         {{20, 0}, 0.5, 0.5, 0},
         {{67, 47}, {73, 53}},
         {{50, 50}, {63, 50}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(c.frame);
        stage.child->setViewTransform(c.transform);
        EXPECT_EQ(stage.child->frame(), c.frame);
        for (const QPointF &p : c.inside) {
            EXPECT_TRUE(stage.redAt(p)) << p.x() << "," << p.y();
            EXPECT_TRUE(stage.hitsChild(p)) << p.x() << "," << p.y();
        }
        for (const QPointF &p : c.outside) {
            EXPECT_FALSE(stage.redAt(p)) << p.x() << "," << p.y();
            EXPECT_FALSE(stage.hitsChild(p)) << p.x() << "," << p.y();
        }
        // A point converted into the child lands on its own coordinates, the rectangle on what it covers.
        EXPECT_EQ(
            stage.child->convertPointFrom(stage.child->convertPointTo({5, 5}, &stage.root), &stage.root),
            QPointF(5, 5));
        stage.child->setViewTransform({});
        EXPECT_EQ(stage.child->convertRectTo(stage.child->bounds(), &stage.root), c.frame);
        EXPECT_TRUE(stage.hitsChild(c.frame.center()));
    }
}

TEST(ViewTransform, AGrownViewKeepsItsScaleAboutTheNewCentre)
{
    Stage stage({40, 40, 20, 20});
    stage.child->setViewTransform(ViewTransform::scaled(2));
    stage.child->setFrame({0, 0, 40, 40}); // doubled about (20, 20): (−20, −20) to (60, 60)
    EXPECT_TRUE(stage.redAt({58, 58}));
    EXPECT_FALSE(stage.redAt({62, 62}));
    EXPECT_TRUE(stage.hitsChild({58, 58}));
}

TEST(ViewTransform, PopInStepsRunOnTheSchedulerAndEndAtTheirValues)
{
    ScopedVirtualScheduler clock;
    Stage stage({40, 40, 20, 20});
    View *child = stage.child;
    child->setViewTransform(ViewTransform::scaled(0.001));
    EXPECT_NEAR(drawnScale(child), 0.001, 1e-9);

    // 0.001 → 1.1 → 0.9 → 1.0, 0.15 s a step, each step started from the last one's completion.
    const qreal targets[] = {1.1, 0.9, 1.0};
    std::function<void(int)> step = [&](int i) {
        if (i == 3)
            return;
        Animation::animate(
            0.15, [&, i] { child->setViewTransform(ViewTransform::scaled(targets[i])); },
            [&, i](bool) { step(i + 1); });
    };
    step(0);
    EXPECT_EQ(child->viewTransform(), ViewTransform::scaled(1.1)) << "the model value at once";
    EXPECT_NEAR(drawnScale(child), 0.001, 1e-9) << "the drawn one trails it";
    clock->advance(0.075);
    EXPECT_GT(drawnScale(child), 0.3);
    EXPECT_LT(drawnScale(child), 0.8);
    clock->advance(0.075);
    EXPECT_NEAR(drawnScale(child), 1.1, 1e-9);
    clock->advance(0.15);
    EXPECT_NEAR(drawnScale(child), 0.9, 1e-9);
    clock->advance(0.15);
    EXPECT_NEAR(drawnScale(child), 1.0, 1e-9);
    EXPECT_EQ(Animation::running(), 0);
    EXPECT_EQ(child->frame(), QRectF(40, 40, 20, 20));

    // finishAll brings a transform to its end like a frame.
    Animation::animate(1.0, [&] { child->setViewTransform(ViewTransform::rotated(90)); });
    Animation::finishAll();
    EXPECT_NEAR(child->transform().m12(), 1.0, 1e-9);
}

TEST(ViewTransform, ARepeatingTransformDrawsOverTheSetOneUntilRemoved)
{
    ScopedVirtualScheduler clock;
    Stage stage({40, 40, 20, 20});
    View *child = stage.child;
    child->setViewTransform(ViewTransform::scaled(2));
    RepeatingAnimation *pulse =
        RepeatingAnimation::add(child, "pulse", ViewTransform::scaled(1), ViewTransform::scaled(1.5), 1.0);
    clock->advance(0.5);
    EXPECT_NEAR(pulse->current().scaleX, 1.25, 0.02);
    EXPECT_NEAR(drawnScale(child), 2.5, 0.04);
    clock->advance(0.52); // jumps back and starts again
    EXPECT_NEAR(drawnScale(child), 2.0, 0.04);
    EXPECT_EQ(child->viewTransform(), ViewTransform::scaled(2));

    RepeatingAnimation::remove(child, "pulse");
    EXPECT_NEAR(drawnScale(child), 2.0, 1e-9);
    clock->advance(1);
    EXPECT_NEAR(drawnScale(child), 2.0, 1e-9);
}
