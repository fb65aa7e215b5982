/*
 * Each function maps record state strings to a display text and a picture name by exact string
 * match, with a fallback for unknown states. `publicRepair` layers one extra state over
 * `complaint`, and `personRepair` picks its text and its picture by separate rules.
 */
#include "app/repairs/RecordStatus.h"

RecordStatus RecordStatus::complaint(const QString &state)
{
    // "3" and "98" both read "处理中" but differ in picture from each other and from the fallback.
    if (state == QStringLiteral("0"))
        return {QStringLiteral("等待处理"), QStringLiteral("icon_daichuli.png")};
    if (state == QStringLiteral("3"))
        return {QStringLiteral("处理中"), QStringLiteral("icon_yichuli.png")};
    if (state == QStringLiteral("4"))
        return {QStringLiteral("处理完成"), QStringLiteral("icon_yiqueren.png")};
    if (state == QStringLiteral("98"))
        return {QStringLiteral("处理中"), QStringLiteral("icon_yiguanbi.png")};
    if (state == QStringLiteral("99"))
        return {QStringLiteral("评价完成"), QStringLiteral("icon_yiguanbi.png")};
    return {QStringLiteral("处理中"), QStringLiteral("icon_chulizhon.png")};
}

RecordStatus RecordStatus::publicRepair(const QString &state)
{
    // Only "10" differs from a complaint: a complaint's "10" falls to the default "处理中", while
    // here it reads "等待处理" with the same picture.
    if (state == QStringLiteral("10"))
        return {QStringLiteral("等待处理"), QStringLiteral("icon_chulizhon.png")};
    return complaint(state);
}

RecordStatus RecordStatus::personRepair(const QString &state, const QString &shopState)
{
    RecordStatus status;
    // State "0" is tested first, so ("0", "6") still waits. ("4", "7") and ("5", "6") finish,
    // while ("4", "5") stays "处理中".
    if (state == QStringLiteral("0"))
        status.text = QStringLiteral("等待处理");
    else if ((state == QStringLiteral("4") && shopState == QStringLiteral("7")) ||
             shopState == QStringLiteral("6"))
        status.text = QStringLiteral("处理完成");
    else
        status.text = QStringLiteral("处理中");

    // The picture ignores the shop state: ("4", "7") and ("4", "5") both get icon_yiqueren.png.
    if (state == QStringLiteral("0"))
        status.image = QStringLiteral("icon_daichuli.png");
    else if (state == QStringLiteral("3"))
        status.image = QStringLiteral("icon_wuyerenyuanyichuli.png");
    else if (state == QStringLiteral("4"))
        status.image = QStringLiteral("icon_yiqueren.png");
    else if (state == QStringLiteral("5") || state == QStringLiteral("6"))
        status.image = QStringLiteral("icon_shangjiachuklizhon.png");
    else if (state == QStringLiteral("7"))
        status.image = QStringLiteral("icon_yifuwu.png");
    else if (state == QStringLiteral("98") || state == QStringLiteral("99"))
        status.image = QStringLiteral("icon_yiguanbi.png");
    else
        status.image = QStringLiteral("icon_wuyerenyuanchulizhon.png");
    return status;
}

RecordStatus RecordStatus::repairRecord(int status)
{
    switch (status) {
    case 3:
        return {QStringLiteral("已处理"), QStringLiteral("b_ico_repairrecord_state2")};
    case 2:
        return {QStringLiteral("处理完成"), QStringLiteral("b_ico_repairrecord_state1")};
    case 1:
        return {QStringLiteral("接受处理"), QStringLiteral("b_ico_repairrecord_state1")};
    default:
        // Every status except 3 shares the state1 head picture.
        return {QStringLiteral("待处理"), QStringLiteral("b_ico_repairrecord_state1")};
    }
}

pf::Color RecordStatus::repairRecordTint(int status)
{
    return status == 3 || status == 2 ? pf::Color::greenColor() : pf::Color::redColor();
}
