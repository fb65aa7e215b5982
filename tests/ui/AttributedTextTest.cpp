// Attributed text in a label: runs drawn in their own colours, the size measured with the larger font
// and the line spacing.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// How many pixels of `image` within the columns [from, to) are close to `color`.
int pixelsNear(const QImage &image, const QColor &color, int from, int to)
{
    // Scans every row but only columns from `from` up to `to`, clipped to the image width so a
    // `to` past the right edge stops at the last column; an empty or inverted range counts
    // nothing.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < std::min(to, image.width()); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel matches when each channel differs by less than 40: (230, 120, 30) matches
            // the orange (255, 102, 0) with differences 25, 18 and 30, while white fails on green
            // by 153, so the white background never counts.
            if (std::abs(pixel.red() - color.red()) < 40 && std::abs(pixel.green() - color.green()) < 40 &&
                std::abs(pixel.blue() - color.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(AttributedText, RunsAreDrawnInTheirColoursAndTheRestInTheLabelsOwn)
{
    pf::AttributedString text(QStringLiteral("8888元"));
    // The four digits get only a colour, so they are drawn in the label's own 30-point font; the
    // last character gets both its own font and blue.
    text.addColor(0, 4, pf::Color::rgb255(255, 102, 0));
    text.addFont(4, 1, pf::Font::named(QStringLiteral("Helvetica-BoldOblique"), 17));
    text.addColor(4, 1, pf::Color::rgb255(0, 0, 255));
    pf::Label label(QRectF(0, 0, 200, 40));
    label.setBackgroundColor(pf::Color::whiteColor());
    label.setFont(pf::Font::systemFont(30));
    label.setAttributedText(text);
    EXPECT_EQ(label.text(), "8888元");

    const QImage image = pf::ViewRenderer::render(&label, 1.0);
    // The columns left of `split`, 70% of the fitted width, are taken as the digits' and those to
    // the right as the last character's.
    const int split = int(label.sizeThatFits({200, 40}).width() * 0.7);
    EXPECT_GT(pixelsNear(image, QColor(255, 102, 0), 0, split), 20);
    // Only the left half is checked for blue, and the orange check on the right starts 10 columns
    // past `split`, keeping both away from where the two runs meet.
    EXPECT_EQ(pixelsNear(image, QColor(0, 0, 255), 0, split / 2), 0);
    EXPECT_GT(pixelsNear(image, QColor(0, 0, 255), split, 200), 5);
    EXPECT_EQ(pixelsNear(image, QColor(255, 102, 0), split + 10, 200), 0);

    // A plain text afterwards drops the runs.
    label.setText(QStringLiteral("8888元"));
    // Setting plain text clears the stored attributed string, not just the drawn text.
    EXPECT_FALSE(label.attributedText().has_value());
}

TEST(AttributedText, SizeTakesTheLargerFontAndTheLineSpacing)
{
    pf::Label plain(QRectF(0, 0, 300, 200));
    plain.setFont(pf::Font::systemFont(13));
    plain.setNumberOfLines(0);
    plain.setText(QStringLiteral("小区\n房间"));
    // The two-line height in the 13-point font alone, as the baseline for the mixed case.
    const qreal smallHeight = plain.sizeThatFits({300, 0}).height();

    pf::AttributedString text(QStringLiteral("小区\n房间"));
    // Only the first line (characters 0 and 1) is enlarged to 30 points, so the label's height
    // must grow by more than 10 points over the all-13-point baseline.
    text.addFont(0, 2, pf::Font::systemFont(30));
    pf::Label label(QRectF(0, 0, 300, 200));
    label.setFont(pf::Font::systemFont(13));
    label.setNumberOfLines(0);
    label.setAttributedText(text);
    const qreal mixed = label.sizeThatFits({300, 0}).height();
    EXPECT_GT(mixed, smallHeight + 10);

    text.setLineSpacing(10);
    label.setAttributedText(text);
    // Two lines have one gap between them, so a line spacing of 10 adds 10 points, within half a
    // point.
    EXPECT_NEAR(label.sizeThatFits({300, 0}).height(), mixed + 10, 0.5);

    // One line gets no spacing.
    pf::AttributedString single(QStringLiteral("小区"));
    single.setLineSpacing(10);
    pf::Label one(QRectF(0, 0, 300, 40));
    one.setFont(pf::Font::systemFont(13));
    one.setAttributedText(single);
    // 26 is twice the 13-point font, which a single line stays under even with spacing set.
    EXPECT_LT(one.sizeThatFits({300, 0}).height(), 13 * 2);
}

TEST(AttributedText, RangesAreCutToTheText)
{
    pf::AttributedString text(QStringLiteral("元"));
    // The range from -3 for 10 characters is cut to [0, 1) on the one-character text.
    text.addColor(-3, 10, pf::Color::redColor());
    // A range starting at 5 lies wholly past the end of the text and leaves no run, so the one run
    // counted is the colour run.
    text.addFont(5, 2, pf::Font::systemFont(30));
    ASSERT_EQ(text.runs().size(), 1);
    EXPECT_EQ(text.runs().first().start, 0);
    EXPECT_EQ(text.runs().first().length, 1);
    EXPECT_EQ(text.colorAt(0, pf::Color::black()), pf::Color::redColor());
    // With no font run covering character 0, `fontAt` hands back the fallback that was passed in.
    EXPECT_EQ(text.fontAt(0, pf::Font::systemFont(13)), pf::Font::systemFont(13));
}
