// The layout the address forms share: the heading, the picker rows 55 points apart (province and city
// side by side at y 41, then district, community, building and room), the finish button and the tips box.
#pragma once

#include "app/account/AddressCascade.h"

#include <functional>

namespace pf {
class Button;
class View;
} // namespace pf

namespace addressform {

inline const QString kPaymentTips = QStringLiteral(
    "如果您在设置缴费地址时，无法选择小区、楼栋、房间号时，请及时联系小区管理处或者移步管理处缴物业费。");

void addHeading(pf::View *container, const QString &text);
// The rows from province down to `last`; the room row takes its own background and placeholder.
void addRows(AddressCascade *cascade, pf::View *container, AddressCascade::Level last,
             const QString &roomImage = QStringLiteral("Selectedbg"),
             const QString &roomPlaceholder = QStringLiteral("请输入房间号"));
// The y of the row of `level`.
qreal rowY(AddressCascade::Level level);
// A button in the size of its image, tag 7.
pf::Button *addFinishButton(pf::View *container, qreal y, const QString &image, const QString &highlighted,
                            std::function<void()> action);
// The 300 × 100 tips box; answers it.
pf::View *addTips(pf::View *container, qreal y, const QString &text);

} // namespace addressform
