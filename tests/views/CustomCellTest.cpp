/*
 * Checks the fixed frames of a cell's head image, head label, content labels and arrow for one,
 * two and three content lines, and for the constructor that takes an image, a title and a list of
 * lines. It also checks how the setters copy text and update labels. The fixture installs test
 * resources before each test and clears the image resource folder after it, so one test's image
 * lookups cannot leak into the next.
 */
#include "app/views/CustomCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/views/TestImages.h"

#include <gtest/gtest.h>

namespace {

class CustomCellTest : public testing::Test {
protected:
    void SetUp() override { installTestResources(); }
    void TearDown() override { pf::Image::setResourceFolder({}); }
};

TEST_F(CustomCellTest, TwoAndThreeLineLayouts)
{
    // Three lines start at y 10 and step 16 points, each 24 tall, so they overlap.
    CustomCell three("record", 3);
    EXPECT_EQ(three.content1Label()->frame(), QRectF(70, 10, 210, 24));
    EXPECT_EQ(three.content2Label()->frame(), QRectF(70, 26, 210, 24));
    EXPECT_EQ(three.content3Label()->frame(), QRectF(70, 42, 210, 24));
    EXPECT_EQ(three.content3Label()->font(), pf::Font::systemFont(12));
    EXPECT_EQ(three.headImgView()->frame(), QRectF(15, 15, 33, 24));
    EXPECT_EQ(three.headLabel()->frame(), QRectF(5, 42, 70, 15));
    EXPECT_EQ(three.arrowView()->frame(), QRectF(305, 30, 8, 13));
    EXPECT_EQ(three.selectionStyle(), pf::TableViewCell::SelectionStyle::Gray);

    // With two lines the step is 24, giving y 10 and 34, and no third label is made.
    CustomCell two("record", 2);
    EXPECT_EQ(two.content1Label()->frame().y(), 10);
    EXPECT_EQ(two.content2Label()->frame().y(), 34);
    EXPECT_EQ(two.content3Label(), nullptr);
}

TEST_F(CustomCellTest, OneLineStoresTextsThatNothingShows)
{
    CustomCell one("record", 1);
    EXPECT_EQ(one.content1Label(), nullptr);
    one.setContent1("缴费成功");
    EXPECT_EQ(one.content1(), "缴费成功");
}

TEST_F(CustomCellTest, SettersWriteOnlyChangedTextsAndKeepTheirOwnCopy)
{
    CustomCell cell("record", 3);
    QString text = QStringLiteral("金额：100元");
    cell.setContent2(text);
    text.append("!"); // the caller's text changes afterwards
    EXPECT_EQ(cell.content2Label()->text(), "金额：100元");

    cell.content2Label()->setText("touched elsewhere");
    cell.setContent2("金额：100元"); // same text: the label is left alone
    EXPECT_EQ(cell.content2Label()->text(), "touched elsewhere");
    cell.setContent2(QString()); // no text where one was set: the label follows
    EXPECT_EQ(cell.content2Label()->text(), "");

    cell.setHeadTitle("已完成");
    EXPECT_EQ(cell.headLabel()->text(), "已完成");
    const pf::Image status(solidImage(66, 48), 2);
    // The image given is the one the head image view shows.
    cell.setHeadImage(status);
    EXPECT_EQ(cell.headImgView()->image(), status);
}

TEST_F(CustomCellTest, ArrayBuilderSpreadsItsLinesOver48Points)
{
    // Array lines start at x 65 and are 230 wide, unlike the numbered layout's 70 and 210, with
    // the same 16-point steps from y 10.
    CustomCell cell("record", pf::Image(solidImage(33, 24)), "维修", {"a", "b", "c"});
    ASSERT_EQ(cell.contentArrayLabels().size(), 3u);
    EXPECT_EQ(cell.contentArrayLabels()[0]->frame(), QRectF(65, 10, 230, 24));
    EXPECT_EQ(cell.contentArrayLabels()[1]->frame().y(), 26);
    EXPECT_EQ(cell.contentArrayLabels()[2]->frame().y(), 42);
    EXPECT_EQ(cell.contentArrayLabels()[2]->text(), "c");

    CustomCell none("record", pf::Image(), "维修", {});
    EXPECT_TRUE(none.contentArrayLabels().empty());
    none.setHeadTitle("x"); // the builder's head views are not the setters'
    EXPECT_EQ(none.headTitle(), "x");
}

TEST(CustomCellArrow, WithoutTheImageTheArrowHasNoSize)
{
    // Only the data folder is set here, without installTestResources, so the arrow image is not
    // found and its view stays 0 × 0 at its origin.
    pf::Image::setResourceFolder(testsupport::dataFolder());
    CustomCell cell("record", 2);
    EXPECT_EQ(cell.arrowView()->frame(), QRectF(305, 30, 0, 0));
    pf::Image::setResourceFolder({});
}

} // namespace
