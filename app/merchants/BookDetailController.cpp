/*
 * Shows one booking in a bordered panel of caption and value rows, and sends its read mark as soon
 * as the view loads. The booking and telephone must be set before the view loads. viewDidLoad
 * fills the labels from them once, and nothing refreshes them later.
 */
#include "app/merchants/BookDetailController.h"

#include "app/common/AppStyle.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/MerchantCall.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/net/LMMessageAPI.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

namespace {

// Adds a grey caption at the left of a 30-point row and returns the value label beside it, 216
// wide; the rows in viewDidLoad are 34 points apart.
pf::Label *bookCaption(pf::View *parent, qreal y, const QString &caption)
{
    pf::add(parent, new pf::Label(QRectF(12, y, 80, 30), caption),
            {.background = pf::Color::clear(),
             .textColor = AppColor::secondaryText(),
             .font = pf::Font::systemFont(14)});
    return pf::add(parent, new pf::Label(QRectF(92, y, 216, 30)),
                   {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
}

} // namespace

void BookDetailController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("预约详情"), true);
    // The panel top is 64 on system version 7.0 and later and 44 before it, plus 12.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::View *panel = pf::add(view(), new pf::View(QRectF(10, top + 12, 300, 240)),
                              {.background = pf::Color::whiteColor(),
                               .cornerRadius = 6,
                               .borderWidth = 1,
                               .borderColor = AppColor::fieldBorder()});
    m_lblDate = bookCaption(panel, 8, QStringLiteral("预约时间"));
    m_lblReservation = bookCaption(panel, 42, QStringLiteral("预约状态"));
    m_lblTel = bookCaption(panel, 76, QStringLiteral("商家电话"));
    m_lblTel->setTextColor(AppColor::brand());
    m_lblTel->addTapAction([this] { callShop(); });
    pf::add(panel, new pf::Label(QRectF(12, 110, 80, 30), QStringLiteral("预约内容")),
            {.background = pf::Color::clear(),
             .textColor = AppColor::secondaryText(),
             .font = pf::Font::systemFont(14)});
    m_txtMemo =
        pf::add(panel, new pf::TextView(QRectF(12, 140, 276, 90)), {.background = AppColor::pageGrey()});
    m_txtMemo->setEditable(false);
    // Runs last because it writes into the labels made above.
    fillData();
}

void BookDetailController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void BookDetailController::fillData()
{
    // An empty booking leaves every value blank and sends no read mark.
    if (bookObject.isEmpty())
        return;
    // Both outcomes of the read mark are ignored, so a failed mark changes nothing on screen.
    LMMessageAPI::setAMsgReadedType(
        QStringLiteral("6"), text(bookObject.value(QLatin1String("aid"))), this,
        [](const QString &, const QJsonObject &) {}, [](const QString &, const pf::HttpError &) {});
    m_lblDate->setText(TimeCharge::longlongToDateTime(text(bookObject.value(QLatin1String("booktime")))));
    m_lblTel->setText(shopTel);
    m_txtMemo->setText(text(bookObject.value(QLatin1String("content"))));
    m_lblReservation->setText(pf::intValue(bookObject.value(QLatin1String("status"))) == 2
                                  ? QStringLiteral("已确认")
                                  : QStringLiteral("已提交"));
}

void BookDetailController::callShop()
{
    // Only a null string is skipped; an empty but non-null telephone still goes to
    // merchantcall::call.
    if (shopTel.isNull())
        return;
    merchantcall::call(shopTel, this);
}

void BookDetailController::backPressed(pf::Control *)
{
    popIfNavigated();
}
