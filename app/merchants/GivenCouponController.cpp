/*
 * Lets the user give chosen coupon codes to one friend by mobile number. The codes that are usable
 * today are kept in `m_snArray`, each carrying its own "selected" flag, while `m_dataArray` holds
 * the ticked "sn" strings in the order they were ticked. The table draws from the first list, and
 * row taps keep both lists in step. `givenToFriend` checks the input and sends every ticked code
 * in one request. `given` then removes the codes the server accepted, tells the delegate and the
 * app, and leaves the screen once no code is left.
 */
#include "app/merchants/GivenCouponController.h"

#include "app/common/AppStyle.h"
#include "app/common/DateHelper.h"
#include "app/common/NotificationNames.h"
#include "app/common/StringHelper.h"
#include "app/merchants/CouponSnCell.h"
#include "app/merchants/GivenSnCell.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/net/LMCouponAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/personal/LinkPersonListController.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

// Detaches the table from this controller so that a table which lives on keeps no pointer to it as
// data source or delegate.
GivenCouponController::~GivenCouponController()
{
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
}

void GivenCouponController::initWithSns(const QJsonArray &codes)
{
    // Today's date is formatted once and passed to `CouponSnCell::stateOn`, which decides
    // usability per code. Only codes judged `Usable` are kept. The list is rebuilt from scratch,
    // so a second call replaces the first.
    const QString today = DateHelper::stringFromDate(pf::Date::now(), DateHelper::dateFormatString());
    m_snArray = QJsonArray();
    for (const QJsonValue &value : codes) {
        QJsonObject code = value.toObject();
        if (CouponSnCell::stateOn(code, today) != CouponSnCell::State::Usable)
            continue;
        // The flag is stored as the string "0" or "1", and every reader goes through
        // `pf::intValue`.
        code.insert(QStringLiteral("selected"), QStringLiteral("0"));
        m_snArray.append(code);
    }
}

void GivenCouponController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("转赠优惠码"), true);
    // The content starts under the bar: at 64 on system version 7 or later, otherwise at 44. The
    // form strip below it is 56 high.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::View *form =
        pf::add(view(), new pf::View(QRectF(0, top, 320, 56)), {.background = AppColor::pageGrey()});
    m_phoneText = pf::add(form, new pf::TextField(QRectF(10, 10, 200, 36)),
                          {.background = pf::Color::whiteColor(),
                           .font = pf::Font::systemFont(15),
                           .placeholder = QStringLiteral("请输入好友手机号码")});
    m_addressbookBtn = pf::add(form, new pf::Button(QRectF(216, 10, 94, 36)),
                               {.background = pf::Color::whiteColor(),
                                .textColor = AppColor::brand(),
                                .font = pf::Font::systemFont(14),
                                .cornerRadius = 4,
                                .borderWidth = 1,
                                .borderColor = AppColor::brand()});
    m_addressbookBtn->setTitle(QStringLiteral("通讯录"));
    m_addressbookBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { chooseOneFriend(); });
    const qreal listTop = top + 56;
    // The list height takes 56 off for the form and 56 for the button area. For example, a tall
    // screen gets 416 + 88 - 112 = 392, and other screens get 304.
    const qreal listHeight = 416 + (pf::Screen::isTall() ? 88 : 0) - 56 - 56;
    m_tv = pf::add(view(), new pf::TableView(QRectF(0, listTop, 320, listHeight)),
                   {.background = pf::Color::whiteColor()});
    m_tv->setTableFooterView(new pf::View);
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    // The confirm button sits 9 below the list's bottom edge, so it moves with the list's height.
    m_sureBtn = pf::add(view(), new pf::Button(QRectF(20, m_tv->frame().bottom() + 9, 280, 38)),
                        {.background = AppColor::brand(),
                         .textColor = pf::Color::whiteColor(),
                         .font = pf::Font::boldSystemFont(17),
                         .cornerRadius = 5});
    m_sureBtn->setTitle(QStringLiteral("确认转赠"));
    m_sureBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { givenToFriend(); });

    // With nothing to give, the error shows for one second and the screen then leaves through
    // `backPressed`.
    if (m_snArray.isEmpty()) {
        hud::showErrMsg(QStringLiteral("无可用优惠码"), 1.0);
        pf::Scheduler::shared().after(1.0, this, [this] { backPressed(nullptr); });
    }
    // No code starts ticked, matching the "0" that `initWithSns` wrote into every record.
    m_dataArray.clear();
}

qreal GivenCouponController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return GivenSnCell::kRowHeight;
}

pf::TableViewCell *GivenCouponController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<GivenSnCell *>(tableView->dequeueReusableCellWithIdentifier(GivenSnCell::kIdentifier));
    if (!cell)
        cell = new GivenSnCell;
    // The check mark mirrors the record's "selected" flag, so a reload redraws all ticks from
    // `m_snArray`.
    const QJsonObject code = m_snArray.at(indexPath.row).toObject();
    cell->snLbl()->setText(QStringLiteral("电子优惠码  %1").arg(text(code.value(QLatin1String("sn")))));
    cell->dateLbl()->setText(
        QStringLiteral("有效期：%1至%2")
            .arg(text(code.value(QLatin1String("start_date"))), text(code.value(QLatin1String("end_date")))));
    cell->checkBtn()->setSelected(pf::intValue(code.value(QLatin1String("selected"))) != 0);
    return cell;
}

// Closes the keyboard before toggling the row. A `QJsonArray` holds values, so the record is
// copied out, changed and written back with `replace`. The `contains` check keeps `m_dataArray`
// free of duplicates. Unticking removes every copy of that "sn".
void GivenCouponController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    view()->endEditing(true);
    if (indexPath.row >= m_snArray.size())
        return;
    QJsonObject code = m_snArray.at(indexPath.row).toObject();
    const QString sn = text(code.value(QLatin1String("sn")));
    if (pf::intValue(code.value(QLatin1String("selected"))) != 0) {
        code.insert(QStringLiteral("selected"), QStringLiteral("0"));
        m_dataArray.removeAll(sn);
    } else {
        code.insert(QStringLiteral("selected"), QStringLiteral("1"));
        if (!m_dataArray.contains(sn))
            m_dataArray.append(sn);
    }
    m_snArray.replace(indexPath.row, code);
    // A full reload redraws the changed check mark.
    tableView->reloadData();
}

void GivenCouponController::scrollViewDidScroll(pf::ScrollView *)
{
    // Scrolling the list also closes the keyboard.
    view()->endEditing(true);
}

void GivenCouponController::chooseOneFriend()
{
    // The picker reports back through `didChooseALinkPersonCompleted`.
    auto picker = std::make_unique<LinkPersonListController>();
    picker->setDelegate(this);
    pushIfNavigated(std::move(picker));
}

void GivenCouponController::didChooseALinkPersonCompleted(const QString &mobile)
{
    // Trims the number and strips hyphens, so " 123-4567-8901 " becomes "12345678901"; any other
    // characters stay.
    QString number = mobile.trimmed();
    number.remove(u'-');
    m_phoneText->setText(number);
}

void GivenCouponController::givenToFriend()
{
    view()->endEditing(true);
    // The checks run in order: at least one code ticked, then a non-empty number, then
    // `StringHelper::isMobileNumber`. The first check that fails shows its message and stops.
    if (m_dataArray.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请选择优惠码"), 1.0);
        return;
    }
    const QString mobile = m_phoneText->text().trimmed();
    if (mobile.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请添加手机号码"), 1.0);
        return;
    }
    if (!StringHelper::isMobileNumber(mobile)) {
        hud::showErrMsg(QStringLiteral("请添加正确的手机号码"), 1.0);
        return;
    }
    hud::showLoading(QStringLiteral("正在转赠优惠码..."));
    // Every ticked code goes in one request, joined by commas in tick order, so ticking "A1" then
    // "B2" sends "A1,B2". A failed request only hides the loading indicator with the error text.
    LMCouponAPI::giveCouponToMutipleFriendsWithSN(
        m_dataArray.join(u','), mobile, this,
        [this](const QString &, const QJsonObject &reply) { given(reply); },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

// Only a gift the server took shows as one; an empty reply is a network error and the ticks stay.
void GivenCouponController::given(const QJsonObject &reply)
{
    if (reply.isEmpty()) {
        hud::hideLoadingWithErr(QStringLiteral("网络错误"), 1.0);
        m_tv->reloadData();
        return;
    }
    // A non-zero "result" hides the loading indicator with no message and keeps all ticks.
    if (pf::intValue(reply.value(QLatin1String("result"))) != 0) {
        hud::hideLoading();
        m_tv->reloadData();
        return;
    }
    hud::hideLoadingWithSuc(QStringLiteral("转赠成功"), 1.0);
    // The list is copied before `m_dataArray` is cleared, because both the removal and the
    // delegate use it. The loop runs backwards so each `removeAt` shifts only rows that were
    // already visited.
    const QStringList given = m_dataArray;
    for (qsizetype i = m_snArray.size() - 1; i >= 0; --i) {
        if (given.contains(text(m_snArray.at(i).toObject().value(QLatin1String("sn")))))
            m_snArray.removeAt(i);
    }
    // The delegate is held weakly and is told only if it still exists.
    if (GivenCouponDelegate *delegate = m_delegate.get())
        delegate->givenSnSuccess(given);
    m_dataArray.clear();
    pf::NotificationCenter::defaultCenter().post(AppNotification::kGivenCouponSnSuccess);
    m_tv->reloadData();
    // The screen leaves only when every code is gone; otherwise the remaining codes stay, all
    // unticked.
    if (m_snArray.isEmpty())
        popIfNavigated();
}

void GivenCouponController::backPressed(pf::Control *)
{
    popIfNavigated();
}
