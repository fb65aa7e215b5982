#include "app/feeoffset/EPropertyReduceENextViewController.h"

namespace {

const OffsetCostDetailScreen::Kind &propertyFeeKind()
{
    static const OffsetCostDetailScreen::Kind kind{
        .path = QStringLiteral("/1.0/activity/propertyFeeCostDetail?order_id=%1"),
        .payOrNotGate = false,
        .nestedEntries = false,
        .formatted = false,
        .secondLine = QStringLiteral("每月冲抵物业费: %1元"),
        .columns = {QStringLiteral("日期"), QStringLiteral("冲抵金额"), QStringLiteral("状态")},
        .keys = {QStringLiteral("date"), QStringLiteral("discount"), QStringLiteral("discountState")},
        .moneyKey = QStringLiteral("discount"),
        .titleSize = std::nullopt,
        .rowSize = std::nullopt,
        .rowHeight = 50,
        .tableHeightLess = 44,
        .whiteTable = false,
        .indicator = false,
    };
    return kind;
}

} // namespace

EPropertyReduceENextViewController::EPropertyReduceENextViewController()
    : OffsetCostDetailScreen(propertyFeeKind())
{}
