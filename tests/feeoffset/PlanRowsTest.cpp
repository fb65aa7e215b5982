// Plan rows: the record's amounts (printed from the server's exact text, as shown and as sent back), the
// periods, and the table with its one chosen row.
#include "app/feeoffset/EReduceCell.h"
#include "app/feeoffset/EReduceModel.h"
#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanTable.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"

#include <QJsonObject>
#include <gtest/gtest.h>

TEST(PlanRows, AmountsOfTheRecord)
{
    struct Case {
        QJsonValue investMoney;
        QJsonValue earningsTotal;
        QString invest;
        QString total;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("1000"), 1080.5, "1000.00", "1080.50"},
        // Sent back as the order's amount as shown: the server's figure, not a float's (…88).
        {1234567.89, 1234567.89, "1234567.89", "1234567.89"},
        {QStringLiteral("1234567.89"), QStringLiteral("1234567.89"), "1234567.89", "1234567.89"},
        // Missing or null reads as 0.
        {QJsonValue::Undefined, QJsonValue::Undefined, "0.00", "0.00"},
        {QJsonValue::Null, QJsonValue::Null, "0.00", "0.00"},
        // Exactly halfway: the digit single precision prints.
        {QStringLiteral("2.675"), QStringLiteral("2.675"), "2.67", "2.67"},
    };
    for (const Case &c : cases) {
        QJsonObject plan{{"id", 12}, {"name1", "24个月"}, {"earnings", 1080.5}};
        if (!c.investMoney.isUndefined())
            plan.insert("invest_money", c.investMoney);
        if (!c.earningsTotal.isUndefined())
            plan.insert("earningsTotal", c.earningsTotal);
        const EReduceModel model = EReduceModel::fromReply(plan, EReduceModel::Earnings::AsSent);
        EXPECT_EQ(model.investMoney, c.invest) << c.invest.toStdString();
        EXPECT_EQ(model.earningsTotal, c.total) << c.total.toStdString();
        EXPECT_EQ(model.ID, "12");
        EXPECT_EQ(model.earnings, "1080.5");
        EXPECT_TRUE(model.text.isNull());
        EXPECT_EQ(EReduceModel::fromReply(plan, EReduceModel::Earnings::TwoDecimals).earnings, "1080.50");
    }
}

TEST(PlanRows, SumsAndPeriods)
{
    // Principal plus return, added exactly: the figure the plan row shows as the server's total.
    EXPECT_EQ(PlanMoney::shownSum("350", "10000.00"), "10350.00");
    EXPECT_EQ(PlanMoney::shownSum("4321.09", "123456.78"), "127777.87");
    EXPECT_EQ(PlanMoney::shownTwoDecimals(QStringLiteral("100")), "100.00");
    EXPECT_EQ(PlanMoney::periodMonth("2015-03-01"), "2015-03");
    EXPECT_EQ(PlanMoney::periodMonth("2015-3"), "2015-3");
    EXPECT_EQ(PlanMoney::periodMonth(""), "");
}

namespace {

QList<EReduceModel> plans(int count)
{
    QList<EReduceModel> list;
    for (int i = 0; i < count; ++i) {
        list.append(EReduceModel::fromReply({{"id", QString::number(11 + i)},
                                             {"name1", QStringLiteral("方案%1").arg(i + 1)},
                                             {"invest_money", "1000"}},
                                            EReduceModel::Earnings::AsSent));
    }
    return list;
}

// The visible label showing `text` inside `within`.
pf::Label *labelIn(const pf::TestDriver &driver, const pf::View *within, const QString &text)
{
    for (pf::Label *label : driver.findAll<pf::Label>()) {
        if (label->isDescendantOf(within) && label->text() == text)
            return label;
    }
    return nullptr;
}

// Whether the row shows the chosen row's band: the two amounts over their captions.
bool bandShown(const pf::TestDriver &driver, const pf::View *row)
{
    return labelIn(driver, row, QStringLiteral("您需预存金额")) != nullptr;
}

// The separator drawn on the row itself.
pf::ImageView *separator(const pf::View *row)
{
    for (pf::View *child : row->subviews()) {
        if (auto *image = dynamic_cast<pf::ImageView *>(child))
            return image;
    }
    return nullptr;
}

} // namespace

TEST(PlanRows, OnlyTheChosenRowIsTallWithItsBand)
{
    pf::Window window;
    pf::TestDriver driver(&window);
    QObject owner;
    PlanTable planTable(&owner, EReduceCell::Look{});
    pf::TableView *table = planTable.makeTable(QRectF(0, 0, 320, 500));
    window.addSubview(table);
    planTable.setPlans(plans(3));
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 160);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 90);
    EXPECT_EQ(planTable.rowsHeight(), 340);
    auto *first = dynamic_cast<EReduceCell *>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(bandShown(driver, first));
    EXPECT_EQ(first->contentView()->backgroundColor(), pf::Color::hex("#e6e6e6"));
    EXPECT_NE(labelIn(driver, first, "1000.00元"), nullptr);
    EXPECT_NE(labelIn(driver, first, "0.00元"), nullptr);
    EXPECT_EQ(first->selectionStyle(), pf::TableViewCell::SelectionStyle::Gray);

    planTable.didSelectRowAtIndexPath(table, {0, 2});
    table->layoutIfNeeded();
    EXPECT_EQ(planTable.chosenRow(), 2);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 90);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height(), 160);
    for (int row = 0; row < 3; ++row) {
        auto *cell = dynamic_cast<EReduceCell *>(table->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        // A reused cell that was chosen hides its band as another row.
        EXPECT_EQ(bandShown(driver, cell), row == 2) << row;
        EXPECT_EQ(cell->contentView()->backgroundColor(),
                  row == 2 ? pf::Color::hex("#e6e6e6") : pf::Color::whiteColor());
    }
    EXPECT_EQ(planTable.chosen()->ID, "13");

    // A shorter list keeps no index out of range; an empty one has nothing to hand over.
    planTable.setPlans(plans(2));
    EXPECT_EQ(planTable.chosenRow(), 0);
    planTable.didSelectRowAtIndexPath(table, {0, 1});
    planTable.setPlans(plans(3));
    EXPECT_EQ(planTable.chosenRow(), 1);
    planTable.setPlans({});
    EXPECT_FALSE(planTable.chosen().has_value());
}

TEST(PlanRows, ParkingLookDrawsSeparatorsAndAttributedAmounts)
{
    pf::Window window;
    pf::TestDriver driver(&window);
    auto *cell = new EReduceCell;
    window.addSubview(cell);
    EReduceCell::Look look{pf::TableViewCell::SelectionStyle::None, 159, 89, true};
    const EReduceModel model = plans(1).first();
    cell->show(model, true, look);
    ASSERT_NE(separator(cell), nullptr);
    EXPECT_EQ(separator(cell)->frame().y(), 159);
    pf::Label *needPay = labelIn(driver, cell, "1000.00元");
    ASSERT_NE(needPay, nullptr);
    ASSERT_TRUE(needPay->attributedText().has_value());
    EXPECT_EQ(needPay->attributedText()->colorAt(0, pf::Color::black()), pf::Color::rgb255(255, 102, 0));
    EXPECT_EQ(needPay->attributedText()->colorAt(7, pf::Color::black()), pf::Color::gray());
    cell->show(model, false, look);
    EXPECT_EQ(separator(cell)->frame().y(), 89);
    // The separator is replaced, never stacked.
    int separators = 0;
    for (pf::View *child : cell->subviews())
        separators += dynamic_cast<pf::ImageView *>(child) ? 1 : 0;
    EXPECT_EQ(separators, 1);
}
