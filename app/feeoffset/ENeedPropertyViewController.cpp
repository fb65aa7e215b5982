#include "app/feeoffset/ENeedPropertyViewController.h"

namespace {

const OffsetCostDetailScreen::Kind &pastDueKind()
{
    static const OffsetCostDetailScreen::Kind kind{
        .path = QStringLiteral("/1.0/activity/propertyArrearCostDetail?order_id=%1"),
        .payOrNotGate = true,
        .nestedEntries = true,
        .formatted = true,
        .secondLine = QStringLiteral("冲抵往期费用金额为: %1元"),
        .columns = {QStringLiteral("日期"), QStringLiteral("欠费项目"), QStringLiteral("欠费金额"),
                    QStringLiteral("冲抵状态")},
        .keys = {QStringLiteral("date"), QStringLiteral("tollitemname"), QStringLiteral("discount"),
                 QStringLiteral("discountState")},
        .moneyKey = QStringLiteral("discount"),
        .titleSize = 13,
        .rowSize = 12,
        .rowHeight = 40,
        .tableHeightLess = 64,
        .whiteTable = true,
        .indicator = true,
    };
    return kind;
}

} // namespace

ENeedPropertyViewController::ENeedPropertyViewController() : OffsetCostDetailScreen(pastDueKind()) {}

void ENeedPropertyViewController::viewDidLoad()
{
    OffsetCostDetailScreen::viewDidLoad();
    if (!asks())
        createNoStartReduceView(QStringLiteral("客官莫急,店小二正在开发中。"));
}
