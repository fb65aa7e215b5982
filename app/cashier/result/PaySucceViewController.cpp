/*
 * Shows the result page for online payments. It picks the status path by order type and records
 * page views with the device analytics when those exist. It hands the status reply to the shared
 * drawing and puts the finish button under the paid rows. Both the back button and the finish
 * button leave the page by model.
 */
#include "app/cashier/result/PaySucceViewController.h"

#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {

pf::Analytics *analytics()
{
    // With no devices this answers null, and the page-view calls are skipped.
    pf::StandInDevices *devices = AppContext::devices();
    return devices ? &devices->analytics : nullptr;
}

} // namespace

QString PaySucceViewController::statusPathFor(const QString &strType)
{
    // strType "0" or "2" reads the other-fees status; any other value, an empty one included,
    // reads the order status.
    return strType == QStringLiteral("0") || strType == QStringLiteral("2")
               ? QStringLiteral("/1.0/othersFeesStatus?sn=")
               : QStringLiteral("/1.0/orderStatus?sn=");
}

PayResultViewController::Texts PaySucceViewController::texts() const
{
    return {QStringLiteral("在线支付"), QStringLiteral("订单缴费失败 !"), QStringLiteral("订单缴费成功 !"),
            QStringLiteral("订单编号 : %1")};
}

void PaySucceViewController::viewWillAppear(bool animated)
{
    PayResultViewController::viewWillAppear(animated);
    // The begin here is paired with the end in viewWillDisappear under the same kPageName.
    if (pf::Analytics *pages = analytics())
        pages->beginPage(kPageName);
}

void PaySucceViewController::viewWillDisappear(bool animated)
{
    PayResultViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = analytics())
        pages->endPage(kPageName);
}

void PaySucceViewController::reponseDatas(const QJsonObject &data, int)
{
    // The tag is not checked, so every reply is taken as the status.
    takeStatus(data);
}

void PaySucceViewController::drawPaidBottom(qreal top)
{
    // The button sits at x 10 in the scroll view, at the top the rows left free, and the content
    // ends under it.
    pf::Button *finish = addFinishButton(scrollMain(), 10, top);
    setContentBottom(finish->frame().bottom());
}

void PaySucceViewController::backPressed(pf::Control *)
{
    leaveByModel();
}

void PaySucceViewController::buttonPressed(pf::Control *)
{
    leaveByModel();
}

void PaySucceViewController::leaveByModel()
{
    // model 0 goes back to the navigation root and model 1 closes or pops as below. Any other
    // value leaves the page where it is.
    if (model == 0) {
        if (pf::NavigationController *navigation = navigationController())
            navigation->popToRootViewController(true);
    } else if (model == 1) {
        // A presented flow closes; a flow pushed on a tab's stack (the top-up paid wholly by red packets)
        // has nothing to close, and goes back to its root instead, so the page can always be left.
        if (presentingViewController())
            dismissViewController(true);
        else if (pf::NavigationController *navigation = navigationController())
            navigation->popToRootViewController(true);
    }
}
