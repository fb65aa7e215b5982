// The status texts and pictures of the complaint and repair records: the rows of the complaint and
// public-repair lists (one table; a public order's "10" waits with the in-hand picture), the personal
// orders (text by state and shop state, picture by state alone), and the repair records by their integer
// status, whose text the repair record detail shows too.
#pragma once

#include "platform/ui/Color.h"

#include <QString>

struct RecordStatus {
    QString text;
    QString image;

    static RecordStatus complaint(const QString &state);
    static RecordStatus publicRepair(const QString &state);
    static RecordStatus personRepair(const QString &state, const QString &shopState);
    // 3 "已处理", 2 "处理完成", 1 "接受处理", any other "待处理", with the head picture of the list row.
    static RecordStatus repairRecord(int status);
    // The tint of that text on the repair record detail: green once handled (3 and 2), else red.
    static pf::Color repairRecordTint(int status);
};
