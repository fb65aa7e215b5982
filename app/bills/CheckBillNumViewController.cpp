/*
 * Builds the meter-card help page: after the base setup it sets the title and form background,
 * then hands TipsPage a heading and two placed tip lines.
 */
#include "app/bills/CheckBillNumViewController.h"

#include "app/bills/TipsPage.h"
#include "app/common/AppStyle.h"

void CheckBillNumViewController::viewDidLoad()
{
    PlainPageViewController::viewDidLoad();
    setTitle(QStringLiteral("电表卡号查看"), true, pf::Font());
    view()->setBackgroundColor(AppColor::formBackground());
    TipsPage::layout(
        view(), QStringLiteral("如何查看电表卡号："), 150,
        {{QRectF(15, 94, 290, 35), QStringLiteral(" 1、可以通过合同、购电协议以及您家中的电表查看电表卡号")},
         {QRectF(15, 139, 290, 35), QStringLiteral(" 2、可以通过电表中的位置查看电表卡号。")}});
}
