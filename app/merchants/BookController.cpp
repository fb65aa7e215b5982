/*
 * Builds a booking form above a month-grouped list of the resident's bookings at one merchant, and
 * sends new bookings through LMMemberCardAPI. The date field never takes the keyboard: focusing
 * it, or pressing the choose button, opens one reused date sheet whose result fills the field. A
 * successful send, or the confirm-book notification, restarts the list with initLoading. Each row
 * opens BookDetailController with the merchant's telephone. Without a shop, requests go out with
 * an empty bid and the call button does nothing.
 */
#include "app/merchants/BookController.h"

#include "app/common/AppStyle.h"
#include "app/common/NotificationNames.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/BookCell.h"
#include "app/merchants/BookDetailController.h"
#include "app/merchants/MerchantCall.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

namespace {

// The list's top is the form's bottom edge, so changing this height moves the list.
constexpr qreal kBookFormHeight = 150;

} // namespace

BookController::BookController() = default;

BookController::~BookController()
{
    // The observer's callback and the date field's delegate both point at this controller, so both
    // are detached before it goes. The QPointer check skips a field that is already destroyed.
    pf::NotificationCenter::defaultCenter().removeObserver(&m_observer);
    if (m_txtDate)
        m_txtDate->setDelegate(nullptr);
}

QString BookController::bookTimeText(const QDateTime &date)
{
    // Seconds are always written as 00: a chosen 09:05:41 gives "09:05:00" in the time part.
    return pf::DateFormat::format(pf::Date::fromDateTime(date), QStringLiteral("yyyy-MM-dd HH:mm:00"));
}

QString BookController::statusWord(const QJsonValue &status)
{
    // Status 2 is the only value that gives "确认"; any other value gives "提交".
    return pf::intValue(status) == 2 ? QStringLiteral("确认") : QStringLiteral("提交");
}

void BookController::viewDidLoad()
{
    pf::View *form = addForm(kBookFormHeight);
    pf::add(form, new pf::Label(QRectF(10, 10, 70, 32), QStringLiteral("预约时间")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_txtDate = pf::add(form, new pf::TextField(QRectF(80, 10, 150, 32)),
                        {.background = pf::Color::whiteColor(),
                         .font = pf::Font::systemFont(14),
                         .placeholder = QStringLiteral("请选择时间")});
    // With this delegate set, textFieldShouldBeginEditing turns a tap on the field into the date
    // sheet.
    m_txtDate->setDelegate(this);
    m_btnChoose = pf::add(form, new pf::Button(QRectF(235, 10, 75, 32)),
                          {.background = AppColor::brand(),
                           .textColor = pf::Color::whiteColor(),
                           .font = pf::Font::systemFont(14),
                           .cornerRadius = 4});
    m_btnChoose->setTitle(QStringLiteral("选择时间"));
    m_btnChoose->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { chooseDate(); });
    m_txtMemo =
        pf::add(form, new pf::TextView(QRectF(10, 50, 300, 56)), {.background = pf::Color::whiteColor()});
    m_txtMemo->setPlaceholder(QStringLiteral("请填写预约内容"));
    m_btnAdd = pf::add(form, new pf::Button(QRectF(10, 112, 195, 32)),
                       {.background = AppColor::brand(),
                        .textColor = pf::Color::whiteColor(),
                        .font = pf::Font::boldSystemFont(15),
                        .cornerRadius = 4});
    m_btnAdd->setTitle(QStringLiteral("提交预约"));
    m_btnAdd->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { addClicked(); });
    m_btnCalled = pf::add(form, new pf::Button(QRectF(215, 112, 95, 32)),
                          {.background = pf::Color::whiteColor(),
                           .textColor = AppColor::brand(),
                           .font = pf::Font::systemFont(15),
                           .cornerRadius = 4,
                           .borderWidth = 1,
                           .borderColor = AppColor::brand()});
    m_btnCalled->setTitle(QStringLiteral("电话预约"));
    m_btnCalled->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { called(); });

    const qreal listTop = form->frame().bottom();
    // The table fills the rest of the screen below the form.
    addTable(QRectF(0, listTop, 320, pf::Screen::bounds().height() - listTop));
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("预约"), true);
    pf::NotificationCenter::defaultCenter().addObserver(
        &m_observer, AppNotification::kConfirmBook,
        [this](const pf::Notification &n) { pushMsgConfirmBook(n); });
    // Starts the first page load; later reloads come from a sent booking and from the confirm-book
    // notification.
    initLoading();
}

void BookController::requestPageAfter(const QString &cursor, BaseHttpClient::Suc replied,
                                      BaseHttpClient::Failure failed)
{
    // The cursor and kPageSize pass through unchanged; without a shop the bid is empty.
    LMMemberCardAPI::getListOfAppointmentWithBID(shop ? text(shop->bid) : QStringLiteral(""), cursor,
                                                 kPageSize, this, std::move(replied), std::move(failed));
}

pf::TableViewCell *BookController::cellForRecord(pf::TableView *tableView, const QJsonObject &record)
{
    auto *cell =
        dynamic_cast<BookCell *>(tableView->dequeueReusableCellWithIdentifier(BookCell::kIdentifier));
    if (!cell)
        cell = new BookCell;
    cell->lblDate()->setText(TimeCharge::longlongToDateTime(text(record.value(QLatin1String("booktime")))));
    cell->lblContent()->setText(text(record.value(QLatin1String("content"))));
    cell->lblOrderNO()->setText(statusWord(record.value(QLatin1String("status"))));
    return cell;
}

void BookController::openRecord(const QJsonObject &record)
{
    auto detail = std::make_unique<BookDetailController>();
    // With no shop the telephone is a null string, and BookDetailController::callShop then does
    // nothing.
    detail->initWithBookObject(record, shop ? text(shop->tel) : QString());
    pushIfNavigated(std::move(detail));
}

bool BookController::textFieldShouldBeginEditing(pf::TextField *textField)
{
    if (textField != m_txtDate)
        return true;
    chooseDate();
    // Returning false keeps the keyboard away from the date field; every other field edits
    // normally.
    return false;
}

void BookController::chooseDate()
{
    // Closes any open keyboard, such as the memo's, before the sheet appears.
    view()->endEditing(true);
    if (!m_datePicker) {
        m_datePicker = std::make_unique<UIDatePickerSheetController>();
        m_datePicker->dateMode = 1;
        m_datePicker->setDelegate(this, this);
    }
    // The sheet is built once, with dateMode 1 and this controller as delegate, and then reused;
    // its date is reset each time it opens.
    m_datePicker->setDate(std::nullopt, false);
    m_datePicker->showInViewController(this, true);
}

void BookController::datePickerSheetDidFinishWithDate(UIDatePickerSheetController *,
                                                      const std::optional<QDateTime> &date)
{
    // A finish without a date empties the field, and addClicked then stops at its first check.
    m_txtDate->setText(date ? bookTimeText(*date) : QString());
}

void BookController::addClicked()
{
    view()->endEditing(true);
    const QString date = m_txtDate->text();
    const QString content = m_txtMemo->text();
    // Empty time is reported before empty content, so a form with both empty shows only the time
    // message.
    if (date.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请填写时间"), 0.5);
        return;
    }
    if (content.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请填写内容"), 0.5);
        return;
    }
    const QString now = pf::DateFormat::format(pf::Date::now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (now > date) {
        hud::showErrMsg(QStringLiteral("预约时间过期，请重新填写时间"), 1.0);
        return;
    }
    hud::showLoading(QStringLiteral("正在提交数据......"));
    LMMemberCardAPI::addAppointmentContent(
        content, shop ? text(shop->bid) : QStringLiteral(""), date, this,
        [this](const QString &, const QJsonObject &) {
            hud::hideLoadingWithSuc(QStringLiteral("提交数据成功"), 1.0);
            // Emptying both fields and reloading puts the new booking into the list and readies
            // the form for another.
            m_txtDate->setText(QString());
            m_txtMemo->setText(QString());
            initLoading();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void BookController::called()
{
    view()->endEditing(true);
    // Without a shop there is no telephone to call.
    if (!shop)
        return;
    merchantcall::call(text(shop->tel), this);
}

void BookController::pushMsgConfirmBook(const pf::Notification &notification)
{
    // A notification without "cardId" reads as an empty string and skips the counter update; the
    // list reloads either way.
    const QString card = notification.userInfo.value(QStringLiteral("cardId")).toString();
    if (notification.userInfo.contains(QStringLiteral("cardId")))
        LocalizePush::shareLocalizePush().updateCardId(card, QStringLiteral("c5"), QStringLiteral("-1"));
    initLoading();
}

void BookController::backPressed(pf::Control *)
{
    // The notification goes out before the pop, while this screen is still on the stack.
    pf::NotificationCenter::defaultCenter().post(AppNotification::kRemoveBookWithPushBubbles);
    popIfNavigated();
}
