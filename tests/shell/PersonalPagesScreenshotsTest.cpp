// Pictures of the personal centre's pages, for looking at: the records hub, the feedback form with the
// keyboard up, About on both heights and the contact picker with its index.
#include "PersonalPagesFixture.h"
#include "app/shell/personal/AboutViewController.h"
#include "app/shell/personal/ContactViewController.h"
#include "app/shell/personal/LinkPersonListController.h"
#include "app/shell/personal/OrderListViewController.h"
#include "platform/device/VCardReader.h"

namespace {

using PersonalPagesScreenshotsTest = PersonalPagesFixture;

} // namespace

TEST_F(PersonalPagesScreenshotsTest, RecordsHubFeedbackAndAbout)
{
    // The personal centre hides the tab bar before it pushes these pages.
    open(std::make_unique<OrderListViewController>());
    tabs->setTabBarHidden(true);
    flush();
    EXPECT_TRUE(driver().saveScreenshot(screenshotPath("records-hub")));

    auto *form = open(std::make_unique<ContactViewController>(), 480);
    tabs->setTabBarHidden(true);
    ASSERT_TRUE(driver().typeText(form->txtContent(), "小区东门的路灯坏了，晚上很暗。"));
    flush();
    EXPECT_TRUE(driver().saveScreenshot(screenshotPath("feedback-keyboard-480")));

    for (const int height : {568, 480}) {
        open(std::make_unique<AboutViewController>(), height);
        tabs->setTabBarHidden(true);
        flush();
        EXPECT_TRUE(driver().saveScreenshot(screenshotPath(QStringLiteral("about-%1").arg(height))));
    }
}

TEST_F(PersonalPagesScreenshotsTest, ContactPickerWithItsIndex)
{
    bool read = false;
    devices->addressBook.setPeople(
        pf::VCardReader::readFile(QStringLiteral(HALVIO_SAMPLE_DIR "/device/contacts.vcf"), &read));
    ASSERT_TRUE(read);
    devices->addressBook.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    auto *picker = open(std::make_unique<LinkPersonListController>());
    tabs->setTabBarHidden(true);
    flush();
    EXPECT_EQ(picker->linkManCount(), 11);
    EXPECT_TRUE(driver().saveScreenshot(screenshotPath("contact-picker")));
}
