#include "app/account/AddCommunityViewController.h"
#include "app/account/ChangeCommunityViewController.h"
#include "app/account/ModificationAddressViewController.h"
#include "app/account/SelectHandViewController.h"
#include "tests/account/CommunityFixture.h"

using Level = AddressCascade::Level;

namespace {

// One picker screen as its opener shows it, and the cascade it drives.
struct PickerScreen {
    const char *name;
    std::function<BaseViewController *()> make;
    std::function<AddressCascade *(BaseViewController *)> cascade;
    Level last;
    bool loadingHud;

    friend void PrintTo(const PickerScreen &screen, std::ostream *os) { *os << screen.name; }
};

const PickerScreen kScreens[] = {
    {"RegionPick", [] { return new SelectHandViewController; },
     [](BaseViewController *s) { return static_cast<SelectHandViewController *>(s)->cascade(); },
     Level::Community, false},
    {"PaymentForm", [] { return new AddCommunityViewController; },
     [](BaseViewController *s) { return static_cast<AddCommunityViewController *>(s)->cascade(); },
     Level::Room, true},
    {"Chooser", [] { return new ChangeCommunityViewController; },
     [](BaseViewController *s) { return static_cast<ChangeCommunityViewController *>(s)->cascade(); },
     Level::Community, false},
    {"FormMode0", [] { return new ModificationAddressViewController(0); },
     [](BaseViewController *s) { return static_cast<ModificationAddressViewController *>(s)->cascade(); },
     Level::Room, false},
};

} // namespace

class Cascade : public CommunityFixture, public testing::WithParamInterface<PickerScreen> {
protected:
    void SetUp() override
    {
        CommunityFixture::SetUp();
        storeUser();
        screen = push(GetParam().make());
        // The payment form lays itself out once the switch has answered.
        ASSERT_TRUE(testsupport::waitFor([this] {
            cascade = GetParam().cascade(screen);
            return cascade && cascade->field(Level::Province);
        }));
    }

    QPointer<BaseViewController> screen;
    AddressCascade *cascade = nullptr;
};

// A level asked for before the level above it is chosen names the missing level and sends nothing.
TEST_P(Cascade, EachButtonBeforeItsParentNamesTheParent)
{
    const int sent = server.requests().size();
    for (int level = GetParam().last; level > Level::Province; --level) {
        ASSERT_TRUE(press(cascade, Level(level)));
        EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, AddressCascade::missingText(Level(level - 1))))
            << level << " " << hudText().toStdString();
        EXPECT_EQ(cascade->popup(), nullptr);
    }
    settle();
    EXPECT_EQ(server.requests().size(), sent);
}

// Each button after its parent: the levels below are emptied at once (texts and ids), its list is asked
// for by path, the popup carries the level's title and tag, and a pick fills the level's text and id.
TEST_P(Cascade, EachButtonAfterItsParentEmptiesBelowAsksAndPicks)
{
    const QList<Step> steps = chain();
    ASSERT_TRUE(chooseDown(cascade, Level::Province, GetParam().last));
    for (const Step &step : steps) {
        if (step.level > GetParam().last)
            break;
        const int asked = requestsFor(step.path);
        ASSERT_TRUE(press(cascade, step.level)) << step.name.toStdString();
        if (GetParam().loadingHud) {
            EXPECT_TRUE(hud() && hud()->state() == pf::ProgressHud::State::Spinning);
        }
        // Emptied when pressed, before anything is picked; the level itself keeps its choice.
        EXPECT_EQ(cascade->text(step.level), step.name);
        for (int lower = step.level + 1; lower <= GetParam().last; ++lower) {
            EXPECT_EQ(cascade->text(Level(lower)), QString()) << step.name.toStdString() << lower;
            EXPECT_TRUE(cascade->hasId(Level(lower)) && cascade->id(Level(lower)).isEmpty());
        }
        ASSERT_TRUE(popupShows(cascade, step.title)) << step.path.toStdString();
        EXPECT_EQ(cascade->popup()->tag(), step.tag);
        EXPECT_EQ(requestsFor(step.path), asked + 1) << step.path.toStdString();
        if (GetParam().loadingHud) {
            EXPECT_FALSE(hud() && hud()->state() == pf::ProgressHud::State::Spinning);
        }
        ASSERT_TRUE(pickRow(cascade, step.name));
        EXPECT_EQ(cascade->text(step.level), step.name);
        EXPECT_EQ(cascade->id(step.level), step.id);
        // A pick empties nothing: choose the rest again for the next press.
        ASSERT_TRUE(chooseDown(cascade, Level(step.level + 1), GetParam().last));
    }
    EXPECT_EQ(cascade->skyvane(), GetParam().last == Level::Room ? QString("SK1001") : QString());
}

INSTANTIATE_TEST_SUITE_P(PickerScreens, Cascade, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<PickerScreen> &info) { return info.param.name; });
