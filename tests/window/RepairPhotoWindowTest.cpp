// A public repair filed with a photo against the real server program shows that photo in its detail: the
// resident picks a picture of a colour no screen of the app has (the picker answers with it, as the demo's
// answers with the picture it is given), files the repair from the home grid's E维修 with it, and the
// repair's detail under 我 → 订单记录 → 报修记录 shows the photo's thumbnail, by its pixels.
#include "app/repairs/EShiFuViewController.h"
#include "app/repairs/RepairOrderDetailViewController.h"
#include "app/repairs/RepairSureViewController.h"
#include "app/repairs/RepairViewController.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/TextView.h"
#include "tests/window/ResidentWindowFixture.h"

#include <QPointer>
#include <QTemporaryDir>

namespace {

// A colour no screen of the app shows; the app sends its photos as JPEGs of low quality, so its shades
// are taken within a wider tolerance.
const QColor kPhotoColour(230, 20, 170);
constexpr int kPhotoTolerance = 24;

class RepairPhotoWindowTest : public ResidentWindowFixture {
protected:
    int screenHeight() const override { return 568; }

    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
    }
};

TEST_F(RepairPhotoWindowTest, ARepairFiledWithAPhotoShowsItInItsDetail)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    QTemporaryDir folder;
    const QString photo = folder.filePath("photo.png");
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(kPhotoColour);
    ASSERT_TRUE(picture.save(photo));
    app->devices().imagePicker.setAnswerFile(photo);

    // 首页 → E维修 → 公共报修: a type, the photo and the words, then the submit button.
    auto *form = openReportForm<EShiFuViewController>("E维修", EShiFuViewController::PublicRepairTag);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(tapFound(
        [&] {
            pf::View *label = driver().findByText("请选择报修类型");
            return label ? label->superview() : nullptr;
        },
        "the type row"));
    settle();
    ASSERT_TRUE(tapCell("电梯故障"));
    settle();
    form->openAlbum();
    ASSERT_TRUE(tapText("从手机相片选择"));
    ASSERT_TRUE(waitUntil([&] { return form->photos().count() == 1; }));
    const QString words = QStringLiteral("二号电梯门关不上，已经停了一整天");
    form->textNotice()->setText(words);
    app->delegate().window()->endEditing(true);
    settle();
    pf::ScrollView *scroll = form->scrollMain();
    scroll->setContentOffset(
        QPointF(0, qMax(0.0, scroll->contentSize().height() - scroll->frame().height())));
    settle();
    ASSERT_TRUE(tap(form->btnSubmit()));
    ASSERT_NE(waitForTopOf<RepairSureViewController>(homeNavigation()), nullptr);
    homeNavigation()->popToRootViewController(false);
    settle();

    // The repair heads the public list; its detail shows the photo.
    auto *records = personalRecords<RepairViewController>("报修记录");
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return !records->arrPublic().isEmpty() && records->arrPublic().first()["content"].toString() == words;
    }));
    settle();
    ASSERT_TRUE(tap(records->tableView()->cellForRowAtIndexPath(pf::IndexPath{0, 0})));
    QPointer<RepairOrderDetailViewController> detail =
        waitForTopOf<RepairOrderDetailViewController>(frame()->navigationControllers().at(4));
    ASSERT_NE(detail, nullptr);
    // The page is built once the progress came.
    ASSERT_TRUE(waitUntil([&] { return detail->photos().size() == 1 && detail->viewPhoto() != nullptr; }));
    const QRect thumbnails = windowtest::pixelRect(*host, detail->viewPhoto());
    const auto shown = [&](const QImage &shot) {
        return windowtest::countColour(shot, thumbnails, kPhotoColour, kPhotoTolerance).inside > 900;
    };
    const QImage image = windowtest::waitForPixels(*host, *clock, shown);
    keepPicture(image, "repair-photo-detail");
    const windowtest::ColourCount count =
        windowtest::countColour(image, thumbnails, kPhotoColour, kPhotoTolerance);
    EXPECT_GT(count.inside, 900) << "the photo's thumbnail";
    EXPECT_EQ(count.outside, 0);
}

} // namespace
