/*
 * Pages through the member's feedback to one merchant and lets the user add new feedback. The list
 * machinery comes from `ListViewController`, and this class supplies the page request, the row
 * cell and the detail screen. Both requests send `shop->bid`, or an empty string when there is no
 * shop. A reply notification marks the push as handled and reloads from the start. Leaving by back
 * posts `kRemoveFeedbackBubbles`.
 */
#include "app/merchants/MemberFeedbackController.h"

#include "app/common/AppStyle.h"
#include "app/common/LMUserDetail.h"
#include "app/common/NotificationNames.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/FeedbackDetailController.h"
#include "app/merchants/MemberFeedbackCell.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/push/LocalizePush.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

using replyrecord::text;

namespace {

// The form holds a 64-high text view at y 10 and a 32-high button at y 80, which fills 120 points.
constexpr qreal kFeedbackFormHeight = 120;

} // namespace

MemberFeedbackController::MemberFeedbackController() = default;

MemberFeedbackController::~MemberFeedbackController()
{
    // Removes the observer whose callback captures `this`, so no reply notification reaches a
    // destroyed controller.
    pf::NotificationCenter::defaultCenter().removeObserver(&m_observer);
}

void MemberFeedbackController::viewDidLoad()
{
    // The form and table are added before the base `viewDidLoad` runs.
    pf::View *form = addForm(kFeedbackFormHeight);
    m_txtContent =
        pf::add(form, new pf::TextView(QRectF(10, 10, 300, 64)), {.background = pf::Color::whiteColor()});
    m_txtContent->setPlaceholder(QStringLiteral("请写下您对商家的意见或建议"));
    m_btnAdd = pf::add(form, new pf::Button(QRectF(10, 80, 300, 32)),
                       {.background = AppColor::brand(),
                        .textColor = pf::Color::whiteColor(),
                        .font = pf::Font::boldSystemFont(15),
                        .cornerRadius = 4});
    m_btnAdd->setTitle(QStringLiteral("提交反馈"));
    m_btnAdd->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { addClicked(); });
    const qreal listTop = form->frame().bottom();
    // The list runs from the form's bottom edge to the bottom of the screen.
    addTable(QRectF(0, listTop, 320, pf::Screen::bounds().height() - listTop));
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("意见反馈"), true);
    // The first load uses the same call that a reply notification repeats later.
    initLoading();
    pf::NotificationCenter::defaultCenter().addObserver(
        &m_observer, AppNotification::kFeedbackReply,
        [this](const pf::Notification &n) { refreshFeedbackPush(n); });
}

void MemberFeedbackController::requestPageAfter(const QString &cursor, BaseHttpClient::Suc replied,
                                                BaseHttpClient::Failure failed)
{
    // Each page asks for `kPageSize` records after `cursor`.
    LMMemberCardAPI::getListOfFeetbackWithBID(shop ? text(shop->bid) : QString(), cursor, kPageSize, this,
                                              std::move(replied), std::move(failed));
}

pf::TableViewCell *MemberFeedbackController::cellForRecord(pf::TableView *tableView,
                                                           const QJsonObject &record)
{
    auto *cell = dynamic_cast<MemberFeedbackCell *>(
        tableView->dequeueReusableCellWithIdentifier(MemberFeedbackCell::kIdentifier));
    if (!cell)
        cell = new MemberFeedbackCell;
    cell->lblContent()->setText(text(record.value(QLatin1String("content"))));
    cell->lblDate()->setText(TimeCharge::longlongToDate(text(record.value(QLatin1String("creationtime")))));
    // A record counts as answered when its "replycontent" is non-empty.
    const bool answered = !text(record.value(QLatin1String("replycontent"))).isEmpty();
    cell->fbStatus()->setText(answered ? QStringLiteral("已回复") : QStringLiteral("待回复"));
    cell->fbStatus()->setTextColor(answered ? pf::Color::lightGray() : pf::Color::redColor());
    return cell;
}

void MemberFeedbackController::openRecord(const QJsonObject &record)
{
    auto detail = std::make_unique<FeedbackDetailController>();
    // The detail screen gets the record wrapped as a `FeedBack`, and the shop's phone or an empty
    // string.
    detail->initWithFeedbackObject(std::make_shared<FeedBack>(FeedBack::withWriter(record)),
                                   shop ? text(shop->tel) : QString());
    pushIfNavigated(std::move(detail));
}

void MemberFeedbackController::addClicked()
{
    view()->endEditing(true);
    const QString content = m_txtContent->text().trimmed();
    if (content.isEmpty()) {
        // An empty or all-whitespace message is refused, with a half-second hint.
        hud::showErrMsg(QStringLiteral("请填写内容"), 0.5);
        return;
    }
    hud::showLoading(QStringLiteral("正在提交数据......"));
    // A missing user detail sends an empty mobile number.
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    LMMemberCardAPI::addFeetbackWithContent(
        content, shop ? text(shop->bid) : QString(), user ? user->mobile : QString(), this,
        [this](const QString &, const QJsonObject &reply) {
            // An empty reply or a non-zero "result" hides the loading indicator silently and
            // stays, so the text is kept.
            if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0) {
                hud::hideLoading();
                return;
            }
            hud::hideLoadingWithSuc(QStringLiteral("提交成功,谢谢"), 1.0);
            popIfNavigated();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void MemberFeedbackController::refreshFeedbackPush(const pf::Notification &notification)
{
    // Passes the notification's "cardId" on with the fixed "c7" and "-1" values, then reloads from
    // the start.
    LocalizePush::shareLocalizePush().updateCardId(
        notification.userInfo.value(QStringLiteral("cardId")).toString(), QStringLiteral("c7"),
        QStringLiteral("-1"));
    initLoading();
}

void MemberFeedbackController::backPressed(pf::Control *)
{
    // The notification is posted before the screen is popped.
    pf::NotificationCenter::defaultCenter().post(AppNotification::kRemoveFeedbackBubbles);
    popIfNavigated();
}
