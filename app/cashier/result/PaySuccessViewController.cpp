/*
 * The electricity-purchase result page. A status answer clears any earlier purchase code and goes
 * to `takeStatus`. A paid order gets a bottom area with a waiting note and the "查看买电码" button.
 * Each tap on that button sends the code request (tag 1002), and its answer is written into a
 * single label that is created once. A tap when the order is not paid, and the back button, both
 * pop to the navigation root.
 */
#include "app/cashier/result/PaySuccessViewController.h"

#include "app/common/AppStyle.h"
#include "platform/foundation/Describe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewProps.h"

PayResultViewController::Texts PaySuccessViewController::texts() const
{
    return {QStringLiteral("买电支付"), QStringLiteral("支付失败 !"), QStringLiteral("支付成功 !"),
            QStringLiteral("订单编号: %1")};
}

void PaySuccessViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == kStatusTag) {
        // A new status answer drops any code from an earlier request, so an old code cannot stand
        // beside a fresh status.
        rechargeCode = QStringLiteral("");
        takeStatus(data);
    } else if (tag == kRechargeCodeTag) {
        const QJsonValue code = data.value(QStringLiteral("recharge_code"));
        // A null or absent "recharge_code" leaves the code empty, so the label then reads "买电码："
        // with nothing after it. Any other JSON value goes through `pf::describe` to become text.
        rechargeCode = code.isNull() || code.isUndefined() ? QString() : pf::describe(code);
        showCode();
    }
}

void PaySuccessViewController::drawPaidBottom(qreal top)
{
    // The bottom area is 210 high at `top`. It is registered as the view bottom so that `showCode`
    // and `buttonPressed` can later add to it. Before this runs, `viewBottom()` is null and
    // neither of them adds anything.
    pf::View *bottom =
        pf::add(scrollMain(), new pf::View(QRectF(0, top, 320, 210)), {.background = pf::Color::clear()});
    setViewBottom(bottom);
    // The note's frame starts 15 points above the bottom area's top edge, so it sits close under
    // the rows above.
    auto *wait = pf::add(
        bottom,
        new pf::Label(QRectF(10, -15, 300, 50),
                      QStringLiteral("正在等待订单系统生成买电码，买电码生成后，可以在买电记录中查看。")),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(12)});
    wait->setNumberOfLines(2);
    wait->setWordWrap(true);
    m_codeButton = pf::add(bottom, new pf::Button(QRectF(10, 80, 300, 40)),
                           {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(18)});
    m_codeButton->setTitle(kCodeButtonTitle);
    m_codeButton->setBackgroundImage(pf::Image::named(QStringLiteral("btnban.png")));
    m_codeButton->addTarget(pf::Control::TouchUpInside,
                            [this](pf::Control *sender) { buttonPressed(sender); });
    // The content ends with the bottom area, at `top` + 210.
    setContentBottom(bottom->frame().bottom());
}

void PaySuccessViewController::buttonPressed(pf::Control *)
{
    // When `isPaid()` is false, the same button leads back to the navigation root and no code is
    // requested.
    if (!isPaid()) {
        backToRoot();
        return;
    }
    getUserDataPage(strOrderSN);
    // Every tap sends a new request, but the background is added only once. It is added before any
    // answer arrives, so the code label (at the same y of 28) is created after it and drawn above
    // it.
    if (!m_codeBackground && viewBottom()) {
        m_codeBackground = pf::add(viewBottom(), new pf::ImageView(QRectF(10, 28, 300, 40)));
        m_codeBackground->setImage(pf::Image::named(QStringLiteral("addressBg")));
    }
}

void PaySuccessViewController::getUserDataPage(const QString &sn)
{
    // The answer comes back through `reponseDatas` with `kRechargeCodeTag`.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/powerRechargeCode?sn=") + sn), {},
                        kRechargeCodeTag, Get);
}

void PaySuccessViewController::showCode()
{
    // Without a bottom area, `rechargeCode` is still stored but nothing is shown.
    if (!viewBottom())
        return;
    // One line, replaced by each answer.
    if (!m_codeLabel)
        m_codeLabel = pf::add(viewBottom(), new pf::Label(QRectF(20, 28, 280, 40)),
                              {.background = pf::Color::clear(),
                               .textColor = AppColor::secondaryText(),
                               .font = pf::Font::systemFont(14)});
    m_codeLabel->setText(QStringLiteral("买电码：%1").arg(rechargeCode));
}

void PaySuccessViewController::backPressed(pf::Control *)
{
    backToRoot();
}

void PaySuccessViewController::backToRoot()
{
    // Without a navigation controller, the page stays where it is.
    if (pf::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}
