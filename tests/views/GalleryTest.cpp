// Screenshots of the shared views, saved as PNGs under the build folder (views-gallery/) for people to
// look at. Each test also checks that its picture is not blank.
#include "app/views/ColorPopupView.h"
#include "app/views/CustomCell.h"
#include "app/views/NetImageView.h"
#include "app/views/PVOverlayView.h"
#include "app/views/ProgressBar.h"
#include "app/views/SelectCell.h"
#include "app/views/SelectedBgView.h"
#include "app/views/SexPickerView.h"
#include "app/views/ShowBigImageView.h"
#include "app/views/ShowInfoView.h"
#include "app/views/UICustomLineLabel.h"
#include "app/views/UIKeyboardCoView.h"
#include "app/views/UIRotatingDatePicker.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/views/TestImages.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Fixture that gives each test a fresh visible window whose root controller has a light grey view,
// and that turns whatever is on screen into a saved and checked PNG through save().
class Gallery : public testing::Test {
protected:
    void SetUp() override
    {
        // The screen is reset before any window or view is made, so each test lays out against the
        // same starting screen state.
        pf::Screen::reset();
        // Test resources go in before any view that may load an image is built, and TearDown
        // clears the resource folder again.
        installTestResources();
        window = std::make_unique<pf::Window>();
        window->makeKeyAndVisible();
        controller = new pf::ViewController;
        window->setRootViewController(controller);
        controller->view()->setBackgroundColor(pf::Color::rgb255(240, 240, 240));
    }
    void TearDown() override
    {
        // The window goes before the resource folder is cleared.
        window.reset();
        pf::Image::setResourceFolder({});
    }

    // Each test calls save() last, after building its views.
    void save(const QString &name)
    {
        // Runs the virtual clock forward by 2 so animations started by show-style calls in the
        // test have run to their end. Layout is then forced so frames are current before the shot.
        clock->advance(2);
        window->layoutIfNeeded();
        // The folder comes from a build-time define; mkpath also succeeds when the folder already
        // exists.
        const QString folder = QStringLiteral(HALVIO_VIEWS_GALLERY_DIR);
        QDir().mkpath(folder);
        const QImage shot = driver.screenshot();
        // An ASSERT inside this void helper only returns from save(). The test is still marked
        // failed, and the blank check below is skipped for a null shot.
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(folder + u'/' + name + QStringLiteral(".png")));
        // Not a single colour all over.
        const QColor first = shot.pixelColor(0, 0);
        // Samples every 7th pixel in each direction and stops at the first one that differs from
        // the top-left pixel. A 320 × 568 shot gives 46 × 82 samples. A picture that differs only
        // between sample points would count as one colour.
        bool varied = false;
        for (int y = 0; y < shot.height() && !varied; y += 7)
            for (int x = 0; x < shot.width() && !varied; x += 7)
                varied = shot.pixelColor(x, y) != first;
        // The picture's name goes into the failure message so the failing screenshot can be found.
        EXPECT_TRUE(varied) << name.toStdString();
    }

    // Virtual time used by save() and the tests, so animations and delayed work run only when the
    // clock is advanced.
    pf::ScopedVirtualScheduler clock;
    std::unique_ptr<pf::Window> window;
    pf::ViewController *controller = nullptr;
    pf::TestDriver driver;
};

TEST_F(Gallery, ListPickerPopup)
{
    // A title and seven options; show() presents the popup over the controller, and save() lets
    // its presentation finish.
    auto *popup = new ColorPopupView(QStringLiteral("请选择缴费月数"),
                                     {"1个月", "3个月", "6个月", "12个月", "24个月", "36个月", "48个月"});
    popup->show(controller);
    save("popup");
}

TEST_F(Gallery, RecordCellsSelectionRowsAndSelectedBackground)
{
    // The second argument matches how many content lines each cell gets: three lines here, two for
    // the next cell. The frames stack without overlap: 20–95, 100–175, 190–234 and 234–278.
    auto *three = new CustomCell("r", 3);
    three->setFrame(QRectF(0, 20, 320, 75));
    three->setHeadImage(pf::Image(solidImage(66, 48, QColor(84, 27, 134)), 2));
    three->setHeadTitle("已缴费");
    three->setContent1("缴费项目：物业管理费");
    three->setContent2("缴费金额：356.00元");
    three->setContent3("缴费时间：2014-06-01 10:21");
    auto *two = new CustomCell("r", 2);
    two->setFrame(QRectF(0, 100, 320, 75));
    two->setHeadImage(pf::Image(solidImage(66, 48, QColor(230, 120, 20)), 2));
    two->setHeadTitle("处理中");
    two->setContent1("报修内容：厨房水管漏水");
    two->setContent2("提交时间：2014-06-02");
    auto *select = new SelectCell(pf::TableViewCell::Style::Default, "s");
    select->setFrame(QRectF(0, 190, 320, 44));
    select->lblName->setText("所在小区");
    select->lblContent->setText("阳光花园三期");
    auto *selected = new SelectCell(pf::TableViewCell::Style::Default, "s");
    selected->setFrame(QRectF(0, 234, 320, 44));
    selected->lblName->setText("楼栋");
    selected->lblContent->setText("8栋");
    // The selected background is added inside the second select cell's content view at the full
    // 320 × 44, so only that row shows it.
    selected->contentView()->addSubview(new SelectedBgView(QRectF(0, 0, 320, 44)));
    for (pf::View *v : std::initializer_list<pf::View *>{three, two, select, selected})
        controller->view()->addSubview(v);
    save("cells");
}

TEST_F(Gallery, InfoBlocksAndLineLabel)
{
    auto *content = new pf::View(controller->view()->bounds());
    controller->view()->addSubview(content);
    // Running top edge for the blocks. The first block is made at y and the second at 0, but
    // setFrame below puts both at the current y, and y then moves on by each block's height.
    float y = 20;
    for (ShowInfoView *block :
         {ShowInfoView::initWithPointYInformation(y, "订单号", "201406010001"),
          ShowInfoView::initWithPointYInformation(
              0, "配送地址",
              "广东省深圳市南山区科技园南区高新南七道阳光花园三期8栋2单元1502室，请工作日送达")}) {
        // The frame set here overrides the y each factory call was given. The width is fixed at
        // 320.
        block->setFrame(QRectF(0, y, 320, block->showInfoViewHeight()));
        content->addSubview(block);
        y += block->showInfoViewHeight();
    }
    // The photo and description blocks are not reframed; they rely on the y passed to the factory.
    auto *photo = ShowInfoView::initWithPointYImage(y, "现场照片",
                                                    pf::Image(solidImage(520, 300, QColor(70, 130, 180))));
    content->addSubview(photo);
    y += photo->showInfoViewHeight();
    auto *describe = ShowInfoView::initWithPointYDescribe(
        y, "进口有机牛奶，250毫升×12盒，冷藏保存，开封后请尽快饮用。", "");
    content->addSubview(describe);
    y += describe->showInfoViewHeight();
    // A 100-wide label spanning x 110–210, 8 below the last block, with a middle line drawn in the
    // colour made from components 1, 0, 0.
    auto *price = new UICustomLineLabel(QRectF(110, y + 8, 100, 20), QStringLiteral("¥128.00"));
    price->setTextAlignment(Qt::AlignHCenter);
    price->setLineType(UICustomLineLabel::LineTypeMiddle);
    price->setLineColor(pf::Color::rgba(1, 0, 0));
    content->addSubview(price);
    save("info-blocks");
}

TEST_F(Gallery, FullScreenImageViewer)
{
    auto *content = new pf::View(controller->view()->bounds());
    controller->view()->addSubview(content);
    // A gradient so the viewer's screenshot varies across the picture. Red follows x and green
    // follows y, with blue fixed at 160. At x = 300 red is 300 × 255 / 600 = 127, and at x = 599
    // it is 254 by integer division.
    QImage picture(600, 400, QImage::Format_ARGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            picture.setPixelColor(x, y, QColor(x * 255 / 600, y * 255 / 400, 160));
    auto *block = ShowInfoView::initWithPointYImage(40, "照片", pf::Image(picture));
    content->addSubview(block);
    // Opens the full-screen viewer directly instead of through a tap. save() then advances the
    // clock so the opening has finished.
    block->clickImg();
    save("image-viewer");
}

TEST_F(Gallery, RemoteImagePlaceholderSpinnerAndProgressBar)
{
    auto *bar = new ProgressBar(QRectF(0, 20, 320, 3));
    controller->view()->addSubview(bar);
    bar->setProgress(0.6f, false);
    // No URL is ever set, so the view keeps showing its grey placeholder together with the
    // activity indicator.
    auto *waiting = new NetImageView(pf::Image(solidImage(90, 90, QColor(200, 200, 200))));
    waiting->setFrame(QRectF(20, 60, 90, 90));
    waiting->setShowActivityIndicator(true);
    controller->view()->addSubview(waiting);
    auto *label = new pf::Label(QRectF(120, 90, 180, 20), QStringLiteral("占位图和加载指示"));
    controller->view()->addSubview(label);
    save("net-image-progress");
}

TEST_F(Gallery, KeyboardCompanionBar)
{
    // The bar starts hidden. The screenshot shows its state after the keyboard-will-show
    // notification posted below.
    auto *bar = new UIKeyboardCoView(QRectF(0, 0, 320, 44));
    bar->setBackgroundColor(pf::Color::rgb255(245, 245, 245));
    bar->setBorderColor(pf::Color::white(2.0f / 3.0f));
    bar->setBorderWidth(1);
    auto *send = new pf::Button(QRectF(256, 7, 56, 30));
    send->setTitle("发送");
    send->setBackgroundColor(pf::Color::rgb255(84, 27, 134));
    send->setTitleColor(pf::Color::white(1));
    bar->addSubview(send);
    auto *field = new pf::Label(QRectF(8, 7, 240, 30), QStringLiteral("  说点什么…"));
    field->setBackgroundColor(pf::Color::white(1));
    field->setTextColor(pf::Color::white(0.5f));
    bar->addSubview(field);
    bar->setHidden(true);
    controller->view()->addSubview(bar);
    // Grey view occupying the keyboard's shown frame for a screen 568 high.
    auto *keyboard = new pf::View(pf::Keyboard::shownFrame(568));
    keyboard->setBackgroundColor(pf::Color::rgb255(210, 213, 219));
    controller->view()->addSubview(keyboard);
    // The user info carries a begin frame that is hidden, an end frame that is shown and a 0.25
    // duration. The notification is posted with no sender on the default centre, and save()
    // advances the clock by 2, well past that duration.
    QVariantMap info;
    info.insert(QString(pf::Keyboard::FrameBeginUserInfoKey), pf::Keyboard::hiddenFrame(568));
    info.insert(QString(pf::Keyboard::FrameEndUserInfoKey), pf::Keyboard::shownFrame(568));
    info.insert(QString(pf::Keyboard::AnimationDurationUserInfoKey), 0.25);
    pf::NotificationCenter::defaultCenter().post(QString(pf::Keyboard::WillShowNotification), {}, info);
    save("keyboard-bar");
}

TEST_F(Gallery, GenderPickerSheet)
{
    auto *label = new pf::Label(QRectF(20, 40, 280, 30), QStringLiteral("性别"));
    controller->view()->addSubview(label);
    auto *sheet = new SexPickerView;
    // The sheet is shown in the controller's view over the label, and save() lets its slide-in
    // animation finish.
    sheet->showInView(controller->view());
    save("gender-sheet");
}

TEST_F(Gallery, RotatingDatePicker)
{
    auto *picker = new UIRotatingDatePicker(QRectF(0, 180, 320, 216));
    picker->setMode(pf::DatePicker::Mode::Date);
    picker->setDate(QDateTime(QDate(2014, 12, 29), QTime(13, 5)));
    picker->setBackgroundColor(pf::Color::white(1));
    controller->view()->addSubview(picker);
    save("rotating-date-picker");
}

} // namespace
