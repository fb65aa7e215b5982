// A one-line label with a minimum font size draws a text too wide for it in a smaller font, a point at a
// time, never below the minimum.
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

#include <gtest/gtest.h>

using namespace pf;

TEST(LabelFit, StepsTheFontDownUntilTheTextFitsButNotBelowTheMinimum)
{
    Label label(QRectF(0, 0, 120, 30), QStringLiteral("金桂咖啡"));
    label.setFont(Font::systemFont(17));
    EXPECT_EQ(label.fittedFont(120).pointSize(), 17); // no minimum: the font stays
    label.setMinimumFontSize(8);
    EXPECT_EQ(label.fittedFont(120).pointSize(), 17); // fits already

    label.setText(QStringLiteral("金桂咖啡旗舰店天河路总店"));
    const Font fitted = label.fittedFont(120);
    EXPECT_LT(fitted.pointSize(), 17);
    EXPECT_GE(fitted.pointSize(), 8);
    EXPECT_LE(TextMeasurer::shared().width(label.text(), fitted), 120.5);
    EXPECT_GT(TextMeasurer::shared().width(label.text(), fitted.withSize(fitted.pointSize() + 1)), 120.5);

    label.setText(QString(40, QChar(0x5E97)));
    EXPECT_EQ(label.fittedFont(120).pointSize(), 8); // never below the minimum

    label.setNumberOfLines(0); // several lines wrap instead of shrinking
    EXPECT_EQ(label.fittedFont(120).pointSize(), 17);
}
