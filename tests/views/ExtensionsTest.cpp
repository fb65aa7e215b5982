/*
 * Covers the helpers of the app's view code: button state images and titles, nine-slice images,
 * image loading, label and text view resizing, corrected text height, table header and footer
 * replacement, device answers and the device identifier. The fixture installs test resources and a
 * fixed text measurer before each test and removes both after it. The heights expected here
 * therefore come from that measurer, not from real fonts.
 */
#include "app/views/NSStringCorrectedHeight.h"
#include "app/views/UIButtonStrechableBgImage.h"
#include "app/views/UIDeviceAdditions.h"
#include "app/views/UIImageCustomUIImage.h"
#include "app/views/UILabelResizeFrame.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/SystemSound.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/views/TestImages.h"
#include "tests/views/ViewsFixture.h"

#include <QPainter>

namespace {

class Extensions : public testing::Test {
protected:
    void SetUp() override
    {
        installTestResources();
        pf::TextMeasurer::setShared(std::make_unique<FixedMeasurer>());
    }
    void TearDown() override
    {
        pf::TextMeasurer::setShared(nullptr);
        pf::Image::setResourceFolder({});
    }
};

TEST_F(Extensions, ButtonBackgroundsSkipMissingNames)
{
    pf::Button button;
    // The whitespace-only name stands for a missing image. The title and the normal background, 21
    // × 30, are still set.
    UIButtonStrechableBgImage::bgStrechableNormalImageNameHighlited(&button, "btnTimeChooseNormal.png", " \n",
                                                                    "确定", 10, 10);
    EXPECT_EQ(button.titleForState(pf::Control::Normal), "确定");
    EXPECT_EQ(button.backgroundImageForState(pf::Control::Normal).size(), QSizeF(21, 30));

    pf::Button titled;
    // An empty normal name leaves no normal background. The selected title is b, and the normal
    // title comes out empty.
    UIButtonStrechableBgImage::bgStrechableNormalImageNameSelctedTitles(
        &titled, "", "btnTimeChooseNormal.png", "a", "b", 5, 5);
    EXPECT_EQ(titled.titleForState(pf::Control::Normal), "");
    EXPECT_EQ(titled.titleForState(pf::Control::Selected), "b");
    EXPECT_TRUE(titled.backgroundImageForState(pf::Control::Normal).isNull());

    pf::Button images;
    // This helper sets foreground images: the normal image is set and no background is.
    UIButtonStrechableBgImage::strechableNormalImageNameSelcted(&images, "btnTimeChooseNormal.png", "",
                                                                QString(), 5, 5);
    EXPECT_FALSE(images.imageForState(pf::Control::Normal).isNull());
    EXPECT_TRUE(images.backgroundImageForState(pf::Control::Normal).isNull());
}

TEST_F(Extensions, NineSliceInsetsAreHalfTheImageAndOnlyTheMiddleLineStretches)
{
    // The insets are half the picture: for the 20 × 30 nine image, 15 at top and bottom and 10 at
    // left and right.
    const ResizableImage nine = UIImageCustomUIImage::image9Named("nine");
    EXPECT_EQ(nine.capInsets, (pf::EdgeInsets{15, 10, 15, 10}));

    // A 21 × 31 picture whose red says the column band (before, on, after the middle line) and whose
    // green the row band, drawn four times its size.
    QImage bands(21, 31, QImage::Format_ARGB32);
    // 0 before the middle line, 128 on it and 255 after it, so each drawn pixel shows which band
    // it came from.
    const auto band = [](int at, int middle) { return at < middle ? 0 : at == middle ? 128 : 255; };
    for (int y = 0; y < bands.height(); ++y) {
        for (int x = 0; x < bands.width(); ++x)
            bands.setPixelColor(x, y, QColor(band(x, 10), band(y, 15), 0));
    }
    bands.save(testsupport::dataFolder() + "/resources/bands.png");
    // Four times 21 × 31 is 84 × 124.
    QImage drawn(84, 124, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        UIImageCustomUIImage::image9Named("bands").image.draw(painter, QRectF(0, 0, 84, 124));
    }
    const struct {
        int x, y, red, green;
    } points[] = {
        {0, 0, 0, 0},        {9, 14, 0, 0},       {10, 15, 128, 128}, {42, 62, 128, 128}, {73, 108, 128, 128},
        {74, 109, 255, 255}, {83, 123, 255, 255}, {5, 60, 0, 128},    {40, 5, 128, 0},    {80, 60, 255, 128},
    };
    // The corners keep their size: columns 0–9 and rows 0–14 show the before colour, the last 10
    // columns and 15 rows the after colour, and the middle line fills the 64 × 94 between.
    for (const auto &p : points) {
        const QColor pixel = drawn.pixelColor(p.x, p.y);
        EXPECT_EQ(pixel.red(), p.red) << p.x << "," << p.y;
        EXPECT_EQ(pixel.green(), p.green) << p.x << "," << p.y;
    }
    // Explicit insets are used as given.
    EXPECT_EQ(UIImageCustomUIImage::imageNamed("nine", {1, 2, 3, 4}).capInsets, (pf::EdgeInsets{1, 2, 3, 4}));
}

TEST_F(Extensions, ImageFromAppTriesResourcesThenAPath)
{
    // A bare name is found among the resources. Otherwise the string is tried as a file path, and
    // a name found neither way gives a null image.
    EXPECT_EQ(ImageHelper::ImageFromApp("nine").size(), QSizeF(20, 30));
    const QString path = testsupport::dataFolder() + "/loose.png";
    solidImage(7, 9).save(path);
    EXPECT_EQ(ImageHelper::ImageFromApp(path).size(), QSizeF(7, 9));
    EXPECT_TRUE(ImageHelper::ImageFromApp("nowhere").isNull());
}

TEST_F(Extensions, LabelResizingForcesFifteenPoints)
{
    pf::Label empty(QRectF(0, 0, 100, 20), "  ");
    // Whitespace-only text returns 10 and leaves the frame alone, yet the font is still set to 15
    // points.
    EXPECT_EQ(UILabelResizeFrame::resizeFrameWithWithText(&empty), 10);
    EXPECT_EQ(empty.frame(), QRectF(0, 0, 100, 20));
    EXPECT_EQ(empty.font().pointSize(), 15);

    pf::Label text(QRectF(0, 0, 150, 20), QString(25, QChar(u'字')));
    text.setNumberOfLines(0);
    // 15 pt characters: 10 a line within 150, 3 lines of 18 pt.
    EXPECT_EQ(UILabelResizeFrame::resizeFrameWithWithText(&text), 54);
    EXPECT_EQ(text.frame(), QRectF(0, 0, 150, 54));
}

TEST_F(Extensions, CorrectedHeightMeasuresSixteenNarrowerAndAddsSixteen)
{
    const pf::Font font = pf::Font::systemFont(14);
    // 184 pt hold 13 characters of 14 pt: 14 characters take two 17 pt lines.
    EXPECT_EQ(NSStringCorrectedHeight::heightForFontSize(200, font, QString(14, QChar(u'字'))), 34 + 16);
    EXPECT_EQ(NSStringCorrectedHeight::heightForFontSize(200, font, QString(13, QChar(u'字'))), 17 + 16);
    // Empty text measures nothing, leaving only the added 16.
    EXPECT_EQ(NSStringCorrectedHeight::heightForFontSize(200, font, QString()), 16);
}

TEST_F(Extensions, RemovingExcessLinesReplacesHeaderAndFooter)
{
    pf::TableView table(QRectF(0, 0, 320, 400));
    auto *oldHeader = new pf::View(QRectF(0, 0, 320, 40));
    table.setTableHeaderView(oldHeader);
    // Both header and footer are replaced with new views: a header with a clear background and a
    // footer with no subviews.
    UITableViewRemoveExcessLine::tableViewRemoveExcessLine(&table);
    ASSERT_NE(table.tableHeaderView(), nullptr);
    EXPECT_NE(table.tableHeaderView(), oldHeader);
    EXPECT_TRUE(table.tableHeaderView()->backgroundColor().isClear());
    ASSERT_NE(table.tableFooterView(), nullptr);
    EXPECT_TRUE(table.tableFooterView()->subviews().empty());
}

TEST(DeviceAdditions, AnswersFollowTheDevice)
{
    pf::DeviceInfo device;
    // A default DeviceInfo reports a camera and a retina screen.
    EXPECT_TRUE(UIDeviceAdditions::cameraAvailable(device));
    device.setCapability(pf::Capability::Camera, false);
    device.setCapability(pf::Capability::Telephone, false);
    EXPECT_FALSE(UIDeviceAdditions::cameraAvailable(device));
    EXPECT_FALSE(UIDeviceAdditions::canMakePhoneCalls(device));
    EXPECT_TRUE(UIDeviceAdditions::retinaDisplayCapable(device));
    // At scale 1 the screen is not retina, and at 2.9 it is.
    device.setScreen({320, 480}, 1);
    EXPECT_FALSE(UIDeviceAdditions::retinaDisplayCapable(device));
    device.setScreen({320, 480}, 2.9);
    EXPECT_TRUE(UIDeviceAdditions::retinaDisplayCapable(device));

    pf::SystemSound sound;
    UIDeviceAdditions::vibrateWithSound(sound);
    UIDeviceAdditions::vibrateWithoutSound(sound);
    // Each helper vibrates once, with or without sound, making two in all.
    EXPECT_EQ(sound.vibrations(), 2);
}

TEST(DeviceIdentifier, SeventyThreeCharactersInFixedGroups)
{
    const QString id = UIDeviceMacAddress::identifierForAddress("A1B2C3D4E5F6");
    ASSERT_EQ(id.size(), 73);
    // Dashes stand at these nine positions, and the count below shows there are no others.
    for (int i : {8, 13, 18, 23, 36, 49, 54, 59, 64})
        EXPECT_EQ(id.at(i), u'-') << i;
    EXPECT_EQ(id.count(u'-'), 9);
    EXPECT_EQ(id, id.toUpper());
    // Empty input and an unknown interface both give null strings.
    EXPECT_TRUE(UIDeviceMacAddress::identifierForAddress("").isNull());
    EXPECT_TRUE(UIDeviceMacAddress::uniqueDeviceIdentifier("no-such-interface").isNull());
    // The loopback interface has an all-zero link-level address.
    EXPECT_EQ(UIDeviceMacAddress::macAddress(":", "lo"), "00:00:00:00:00:00");
}

} // namespace

#include "app/views/UITextViewAutoHeight.h"
#include "platform/ui/TextView.h"

namespace {

TEST_F(Extensions, TextViewGrowsToItsText)
{
    pf::TextView view(QRectF(5, 6, 200, 30));
    view.setFont(pf::Font::systemFont(14));
    // With no text the frame height becomes 16, the same as heightForTextView gives for empty
    // text.
    UITextViewAutoHeight::autoCalculateTextViewFrame2(&view);
    EXPECT_EQ(view.frame(), QRectF(5, 6, 200, 16));
    view.setText(QString(14, QChar(u'字'))); // two 17 pt lines within 184
    UITextViewAutoHeight::autoCalculateTextViewFrame2(&view);
    // Two 17-point lines make 34, plus 16 gives 50. Origin and width stay as they were.
    EXPECT_EQ(view.frame(), QRectF(5, 6, 200, 50));
    EXPECT_EQ(UITextViewAutoHeight::heightForTextView(&view, QString()), 16);

    // The content's own height: the text at the full width less the margins, one line when empty.
    view.setFrame(QRectF(5, 6, 108, 30));
    view.setText(QString());
    UITextViewAutoHeight::autoCalculateTextViewFrame(&view);
    // This variant gives one 17-point line for empty text, plus 8, instead of the other's 16.
    EXPECT_EQ(view.frame(), QRectF(5, 6, 108, 17 + 8));
    view.setText(QString(15, QChar(u'字'))); // 7 to a 100-point line: three lines
    UITextViewAutoHeight::autoCalculateTextViewFrame(&view);
    EXPECT_EQ(view.frame(), QRectF(5, 6, 108, 3 * 17 + 8));
}

} // namespace
