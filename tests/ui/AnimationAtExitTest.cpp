// The app quitting while an animation runs: the animation's bookkeeping goes at exit after the real
// scheduler, and must not reach it then.
#include "platform/foundation/ShutdownPoint.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A run of the app in miniature: a view starts fading out on the real scheduler, the application object
// goes while it runs, and the process exits.
const testsupport::ChildJob quitDuringAnimation("quit-during-animation", [] {
    int argc = 1;
    char name[] = "quit-during-animation";
    char *argv[] = {name, nullptr};
    {
        QApplication app(argc, argv);
        pf::ShutdownPoint shutdownPoint;
        pf::View view(QRectF(0, 0, 320, 568));
        pf::Animation::animate(0.3, [&view] { view.setAlpha(0); });
        if (pf::Animation::running() != 1)
            return 2;
    }
    return 0;
});

} // namespace

TEST(AnimationAtExit, QuittingWhileAnAnimationRunsExitsCleanly)
{
    const std::unique_ptr<QProcess> child = testsupport::startChild("quit-during-animation");
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0);
}
