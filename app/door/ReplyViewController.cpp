/*
 * Lets the resident answer a door-access application or grant access again from a record.
 * viewDidLoad builds the page, fills in the applicant and message, and loads the communities the
 * resident may grant: first from cache, then from the server. The chosen community's bid and the
 * chosen duration index go through GrantDuration::forIndex when a refuse, agree or grant-again
 * request is sent. A CommunityPicker overlay shares m_communityArray with the page, and its choice
 * updates the bid and label. A confirmed answer notifies the delegate and pops, or posts a
 * notification and pops back to the hub.
 */
#include "app/door/ReplyViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/NotificationNames.h"
#include "app/common/ShareCache.h"
#include "app/door/AccessRecord.h"
#include "app/door/CommunityPicker.h"
#include "app/door/DurationButtons.h"
#include "app/door/EntranceGuardController.h"
#include "app/door/GrantDuration.h"
#include "app/net/LMEntranceAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/http/HttpError.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

namespace {

// A gray 15 pt caption at x 20, 75 wide; each value label starts beside it at x 95.
pf::Label *caption(pf::View *parent, qreal y, const QString &text)
{
    return pf::add(parent, new pf::Label(QRectF(20, y, 75, 21), text),
                   {.textColor = pf::Color::gray(), .font = pf::Font::systemFont(15)});
}

pf::Button *actionButton(pf::View *parent, const QRectF &frame, const QString &title, const char *image)
{
    auto *button = pf::add(parent, new pf::Button(frame), {.textColor = pf::Color::whiteColor()});
    button->setTitle(title);
    button->setBackgroundImage(pf::Image::named(QString::fromLatin1(image)));
    return button;
}

} // namespace

ReplyViewController::ReplyViewController(const QJsonObject &record, bool approve)
    : m_approveDict(record), m_isApprove(approve)
{}

ReplyViewController::~ReplyViewController() = default;

std::unique_ptr<ReplyViewController> ReplyViewController::initWithDetails(const QJsonObject &record,
                                                                          bool approve)
{
    return std::unique_ptr<ReplyViewController>(new ReplyViewController(record, approve));
}

void ReplyViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(m_isApprove ? QStringLiteral("授权批复") : QStringLiteral("再次授权"), true);
    buildPage();
    m_communityArray.clear();
    // Without user details no community is loaded, m_bid stays empty and neither request can be
    // sent.
    if (const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail()) {
        // The cached list stands in until the server answers what the resident may grant now.
        setCommunities(ShareCache::getArrayCacheForKey(Community::cacheKey(user->ID)));
        // A reply without "communitylist" yields an empty array, which empties the choices and
        // clears the bid.
        LMEntranceAPI::allowAuthorizationCommunityListWithBlockSuc(
            this,
            [this](const QString &, const QJsonObject &reply) {
                setCommunities(reply.value(QLatin1String("communitylist")).toArray());
            },
            nullptr);
    }
    if (!m_approveDict.isEmpty()) {
        m_authorizedManLbl->setText(AccessRecord::text(m_approveDict, "toname"));
        m_memoLbl->setText(AccessRecord::text(m_approveDict, "memo"));
        // The message label may wrap, so layoutMemo grows it and moves the buttons down.
        layoutMemo();
    }
    // Index "0" is the duration sent until a button is chosen.
    m_selectTimeType = QStringLiteral("0");
    // In grant-again mode only the full-width grant-again button shows.
    if (!m_isApprove) {
        m_accessAgainBtn->setHidden(false);
        m_refuseBtn->setHidden(true);
        m_passBtn->setHidden(true);
        m_buttonImg->setHidden(true);
    }
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // The picker covers the screen below the navigation bar and reads m_communityArray through its
    // address, so it lists whatever setCommunities last stored; it is created after the cached
    // call, which therefore skips the reload.
    m_communityControl = new CommunityPicker(QRectF(0, top, 320, pf::Screen::bounds().height() - top),
                                             &m_communityArray, true, false);
    m_communityControl->chosen = [this](int row) {
        // Exactly one row ends up selected: the chosen one.
        for (int i = 0; i < m_communityArray.size(); ++i)
            m_communityArray[i].selected = i == row;
        m_bid = m_communityArray.at(row).bid;
        m_communityLbl->setText(m_communityArray.at(row).name);
        showCommunityTable(false);
        m_communityControl->reloadData();
    };
    // Added after the scroll view, so it lies above the page.
    view()->addSubview(m_communityControl);
}

void ReplyViewController::buildPage()
{
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // The content height starts equal to the frame and only grows in layoutMemo.
    const qreal height = pf::Screen::isTall() ? 504 : 416;
    m_sv = pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, height)));
    m_sv->setContentSize(QSizeF(320, height));

    caption(m_sv, 15, QStringLiteral("申请人"));
    m_authorizedManLbl =
        pf::add(m_sv.data(), new pf::Label(QRectF(95, 15, 206, 21)), {.font = pf::Font::systemFont(15)});
    caption(m_sv, 60, QStringLiteral("小区"));
    m_communityLbl = pf::add(
        m_sv.data(), new pf::Label(QRectF(95, 50, 180, 40), QStringLiteral("暂无小区")),
        {.textColor = AppColor::secondaryText(), .font = pf::Font::systemFont(15), .interaction = true});
    m_communityLbl->addGestureRecognizer(
        std::make_unique<pf::TapGestureRecognizer>([this](pf::TapGestureRecognizer &) {
            // With fewer than two communities the tap does nothing, matching the arrow that is
            // hidden in that case.
            if (m_communityArray.size() >= 2) {
                showCommunityTable(true);
                m_communityControl->reloadData();
            }
        }));
    m_arrowImg = pf::add(m_sv.data(), new pf::ImageView(QRectF(280, 60, 19, 19)), {.hidden = true});
    m_arrowImg->setImage(pf::Image::named(QStringLiteral("arrrow_right.png")));

    caption(m_sv, 100, QStringLiteral("授权时长"));
    m_durationButtons = DurationButtons::add(m_sv, 130, 0, [this](int index) { chooseTimeInterval(index); });

    caption(m_sv, 195, QStringLiteral("留言"));
    m_memoLbl = pf::add(m_sv.data(), new pf::Label(QRectF(95, 195, kMemoWidth, 21)),
                        {.font = pf::Font::systemFont(15)});
    m_memoLbl->setNumberOfLines(0);

    // The buttons sit in one view at y 240 so layoutMemo can move them together.
    m_buttonView = pf::add(m_sv.data(), new pf::View(QRectF(0, 240, 320, 60)));
    m_refuseBtn =
        actionButton(m_buttonView, QRectF(20, 0, 135, 45), QStringLiteral("拒绝"), "login_btn_rig.png");
    m_refuseBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { refuseAuth(); });
    m_passBtn =
        actionButton(m_buttonView, QRectF(165, 0, 135, 45), QStringLiteral("同意"), "login_btn_lgn.png");
    m_passBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { passAuth(); });
    m_buttonImg = pf::add(m_buttonView.data(), new pf::ImageView(QRectF(20, 55, 280, 1)),
                          {.background = pf::Color::lightGray()});
    // The grant-again button spans both answer buttons and is shown only in grant-again mode.
    m_accessAgainBtn =
        actionButton(m_buttonView, QRectF(20, 0, 280, 45), QStringLiteral("再次授权"), "login_btn_lgn.png");
    m_accessAgainBtn->setHidden(true);
    m_accessAgainBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { accessAgainClicked(); });
}

void ReplyViewController::setCommunities(const QJsonArray &list)
{
    m_communityArray.clear();
    for (const QJsonValue &entry : list)
        m_communityArray.append(Community::initWithCommunityData(entry.toObject()));
    m_bid.clear();
    // The first community is preselected; with none, the bid is cleared and the placeholder text
    // returns.
    if (!m_communityArray.isEmpty()) {
        m_communityArray[0].selected = true;
        m_bid = m_communityArray.first().bid;
        m_communityLbl->setText(m_communityArray.first().name);
    } else {
        m_communityLbl->setText(QStringLiteral("暂无小区"));
    }
    m_arrowImg->setHidden(m_communityArray.size() < 2);
    if (m_communityControl)
        m_communityControl->reloadData();
}

void ReplyViewController::layoutMemo()
{
    // For example, a fitted height of 203 moves the buttons down 182 to a bottom of 482; on a
    // 416-high scroll view the content grows by 66 to 482.
    const qreal height = m_memoLbl->sizeThatFits(QSizeF(kMemoWidth, 0)).height();
    if (height <= 21)
        return;
    QRectF memo = m_memoLbl->frame();
    memo.setHeight(height);
    m_memoLbl->setFrame(memo);
    m_buttonView->setFrame(m_buttonView->frame().translated(0, height - 21));
    const qreal overflow = m_buttonView->frame().bottom() - m_sv->frame().height();
    if (overflow > 0)
        m_sv->setContentSize(QSizeF(320, m_sv->contentSize().height() + overflow));
}

void ReplyViewController::chooseTimeInterval(int tag)
{
    DurationButtons::select(m_durationButtons, tag);
    // The index is kept as text because forIndex takes text; a value outside 0 to 4 would take its
    // fallback row.
    m_selectTimeType = QString::number(tag);
}

void ReplyViewController::refuseAuth()
{
    // Answer "2" refuses and passAuth's "1" agrees; both go through authReply with the same
    // duration terms.
    authReply(QStringLiteral("2"));
}

void ReplyViewController::passAuth()
{
    authReply(QStringLiteral("1"));
}

void ReplyViewController::authReply(const QString &answer)
{
    // Returns silently with no record or a blank community, before any HUD is shown.
    if (m_approveDict.isEmpty() || m_bid.trimmed().isEmpty())
        return;
    const GrantDuration terms = GrantDuration::forIndex(m_selectTimeType);
    hud::showLoading(kProcessing);
    // The QPointer shows whether the delegate's object still exists when the reply lands; a
    // delegate that is not a QObject leaves it null, so it is never notified.
    QPointer<QObject> delegateObject = dynamic_cast<QObject *>(m_delegate);
    ReplyDelegate *delegate = m_delegate;
    LMEntranceAPI::approveApplyWithApplyID(
        AccessRecord::text(m_approveDict, "id"), answer, QString(QLatin1String("")), terms.autype,
        terms.granttype, terms.starttime, terms.stoptime, m_bid, terms.usertype, this,
        [this, delegate, delegateObject](const QString &, const QJsonObject &reply) {
            // A reply that AccessRecord::answered rejects stops here: no notice and no pop.
            if (!AccessRecord::answered(reply))
                return;
            if (delegate && delegateObject)
                delegate->approveHandleCompleted();
            popIfNavigated(true);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.5); });
}

void ReplyViewController::accessAgainClicked()
{
    // The renewed grant goes to the record's trimmed toid; without it nothing is sent.
    const QString toid = AccessRecord::trimmed(m_approveDict, "toid");
    if (m_approveDict.isEmpty() || m_bid.isEmpty() || toid.isEmpty())
        return;
    const GrantDuration terms = GrantDuration::forIndex(m_selectTimeType);
    hud::showLoading(QStringLiteral("正在处理"));
    LMEntranceAPI::authorizationForIDWithType(
        terms.autype, terms.granttype, terms.starttime, terms.stoptime, m_bid, terms.usertype,
        QString(QLatin1String("")), toid, this,
        [this](const QString &, const QJsonObject &reply) {
            if (!AccessRecord::answered(reply))
                return;
            pf::NavigationController *navigation = navigationController();
            if (!navigation)
                return;
            // Back to the hub, however many screens lie between; the hub reloads on the notification.
            pf::ViewController *hub = nullptr;
            // The loop keeps the last EntranceGuardController in the stack, the one nearest the
            // top; with none, nothing is posted and the screen stays.
            for (pf::ViewController *screen : navigation->viewControllers()) {
                if (qobject_cast<EntranceGuardController *>(screen))
                    hub = screen;
            }
            if (!hub)
                return;
            // The notification goes out before the pop so the hub can reload on it.
            pf::NotificationCenter::defaultCenter().post(AppNotification::kAccessAgainSuccess);
            navigation->popToViewController(hub, true);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

void ReplyViewController::showCommunityTable(bool show)
{
    if (m_communityControl)
        m_communityControl->showCommunityTable(show);
}

void ReplyViewController::backClicked()
{
    // Back first closes an open picker; only a second press leaves the screen.
    if (m_communityControl && m_communityControl->isShown())
        showCommunityTable(false);
    else
        popIfNavigated(true);
}

void ReplyViewController::backPressed(pf::Control *)
{
    backClicked();
}

pf::ScrollView *ReplyViewController::sv() const
{
    return m_sv;
}

CommunityPicker *ReplyViewController::communityPicker() const
{
    return m_communityControl;
}
