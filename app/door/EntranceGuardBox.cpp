// The hub's apply-and-grant box and its community picker.
#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/ShareCache.h"
#include "app/common/StringHelper.h"
#include "app/door/AccessRecord.h"
#include "app/door/CommunityPicker.h"
#include "app/door/DurationButtons.h"
#include "app/door/EntranceGuardController.h"
#include "app/door/GrantDuration.h"
#include "app/door/TouchSinkView.h"
#include "app/net/LMEntranceAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/personal/LinkPersonListController.h"
#include "platform/foundation/Describe.h"
#include "platform/http/HttpError.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

namespace {

// Durations handed to pf::Animation::animate: one for the box growing or shrinking, one for
// lifting the box while the memo is edited.
constexpr double kBoxSlide = 0.35;
constexpr double kMemoLift = 0.25;
const QString kInput = QStringLiteral("login_input.png");

// The input background is made interactive, so the address-book button and the community row's tap
// recognizer placed on it can receive touches.
pf::ImageView *inputFrame(pf::View *parent, const QRectF &frame)
{
    auto *image = pf::add(parent, new pf::ImageView(frame), {.interaction = true});
    image->setImage(pf::Image::named(kInput));
    return image;
}

// The apply box and the grant box differ only in the highlighted image they pass; the normal
// background image is the same for both.
pf::Button *confirmButton(pf::View *parent, const QRectF &frame, const QString &highlighted)
{
    auto *button = pf::add(parent, new pf::Button(frame), {.textColor = pf::Color::whiteColor()});
    button->setTitle(QStringLiteral("确   认"));
    button->setBackgroundImage(pf::Image::named(QStringLiteral("login_btn_lgn.png")));
    button->setBackgroundImage(pf::Image::named(highlighted), pf::Control::Highlighted);
    return button;
}

// The trimmed mobile number typed, or the empty text once the resident has been told what is wrong.
QString mobileNumber(const QString &typed, const QString &whenEmpty)
{
    // Spaces around the number are dropped before both checks, and callers send this trimmed form.
    const QString number = typed.trimmed();
    // A blank field shows the caller's own message, so the apply and grant boxes can word it
    // differently; the empty return tells the caller to stop.
    if (number.isEmpty()) {
        hud::showErrMsg(whenEmpty, 1.0);
        return {};
    }
    // A non-blank value that StringHelper::isMobileNumber rejects gets one fixed message,
    // whichever box asked.
    if (!StringHelper::isMobileNumber(number)) {
        hud::showErrMsg(QStringLiteral("请填写正确的手机号码"), 1.0);
        return {};
    }
    return number;
}

// Success needs a reply not flagged by ISNull::isNilOfSender, and a "result" that is either absent
// or whose pf::describe text is "0". A reply with no "result" key at all therefore counts as
// success.
bool isSuccess(const QJsonObject &reply)
{
    const QJsonValue result = reply.value(QLatin1String("result"));
    return !ISNull::isNilOfSender(reply) &&
           (result.isUndefined() || pf::describe(result) == QLatin1String("0"));
}

} // namespace

void EntranceGuardController::prepareCommunity()
{
    // Cleared before anything else, so a missing user detail leaves no communities, and
    // accessConfirmed then sends nothing.
    m_communityArray.clear();
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    if (!user)
        return;
    const QString userId = user->ID;
    LMEntranceAPI::allowAuthorizationCommunityListWithBlockSuc(
        this,
        [this, userId](const QString &, const QJsonObject &reply) {
            // A reply that is not a success leaves the list as cleared above.
            if (!isSuccess(reply))
                return;
            const QJsonArray list = reply.value(QLatin1String("communitylist")).toArray();
            // Cleared again inside the callback, so each answer replaces the list rather than
            // appending to it, even when community changes make two fetches overlap.
            m_communityArray.clear();
            for (const QJsonValue &entry : list)
                m_communityArray.append(Community::initWithCommunityData(entry.toObject()));
            // The raw list is cached under a key built from the user id captured when the request
            // was sent.
            ShareCache::setArrayCache(list, Community::cacheKey(userId));
            // Each fetch chooses the first community by default, which also sets m_bid and m_toid.
            // An empty list chooses nothing and leaves those two as they were.
            if (!m_communityArray.isEmpty())
                chooseRow(0);
            // The picker may not exist when the answer comes, so it is reloaded only through the
            // guarded pointer.
            if (m_communityControl)
                m_communityControl->reloadData();
        },
        nullptr);
}

void EntranceGuardController::createCommunityTable()
{
    // The picker covers the screen below the bar: its top is 64 points on system 7 or later and 44
    // otherwise, and its height is always the screen height minus 64.
    const qreal height = pf::Screen::bounds().height() - 64;
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // The picker gets the address of m_communityArray rather than a copy, so a rebuilt list shows
    // after reloadData.
    m_communityControl = new CommunityPicker(QRectF(0, top, 320, height), &m_communityArray, false, true);
    // Tapping a row chooses it, closes the picker and redraws the marks so the new choice shows as
    // the only purple one.
    m_communityControl->chosen = [this](int row) {
        chooseRow(row);
        showCommunityTable(false);
        m_communityControl->reloadData();
    };
    view()->addSubview(m_communityControl);
}

void EntranceGuardController::showCommunityTable(bool show)
{
    // Editing ends first so the keyboard is not left up over the picker.
    view()->endEditing(true);
    if (m_communityControl)
        m_communityControl->showCommunityTable(show);
}

void EntranceGuardController::chooseCommunity()
{
    // Reloading on every open makes the marks match the current choice, which prepareCommunity may
    // have changed meanwhile.
    showCommunityTable(true);
    m_communityControl->reloadData();
}

// The chosen community is the one the label shows, the picker marks and a grant sends: choosing it
// again keeps it chosen.
void EntranceGuardController::chooseRow(int row)
{
    // A row out of range, such as 3 in a list of three, changes nothing.
    if (row < 0 || row >= m_communityArray.size())
        return;
    Community &community = m_communityArray[row];
    // The row is marked before resetCommunityState clears every other row, so exactly one stays
    // selected. With three communities, choosing row 1 leaves row 1 true and rows 0 and 2 false.
    community.selected = true;
    // A grant sends the community's bid, and m_toid takes its cid, so both follow the label.
    m_bid = community.bid;
    m_toid = community.cid;
    resetCommunityState(row);
    showChosenCommunity();
}

void EntranceGuardController::resetCommunityState(int row)
{
    for (int i = 0; i < m_communityArray.size(); ++i) {
        if (i != row)
            m_communityArray[i].selected = false;
    }
}

void EntranceGuardController::showChosenCommunity()
{
    if (!m_communityLbl)
        return;
    // The placeholder stays when no community is selected. The loop has no break, so the last
    // selected row would win, but chooseRow keeps only one.
    QString name = QStringLiteral("暂无小区");
    for (const Community &community : m_communityArray) {
        if (community.selected)
            name = community.name;
    }
    m_communityLbl->setText(name);
    // With fewer than two communities there is nothing to switch to, so the arrow hides, though
    // the row still opens the picker when tapped.
    m_arrowImageView->setHidden(m_communityArray.size() < 2);
}

void EntranceGuardController::createBoxView()
{
    const bool modern = pf::Screen::systemVersionNumber() >= 7.0f;
    // The box height is the screen height minus the 44-point bar, minus 20 more on system 7 or
    // later. For example, 568 becomes 504 and the box starts at y 64.
    const qreal height = pf::Screen::bounds().height() - 44 - (modern ? 20 : 0);
    const pf::Color grey = AppColor::baseBackground();
    // The dimmed layer starts hidden; only the open animation's block shows it, and only a
    // finished close hides it again.
    m_boxControl = pf::add(view(), new pf::Control(QRectF(0, modern ? 64 : 44, 320, height)),
                           {.background = pf::Color::rgba(0, 0, 0, 0.6f), .hidden = true});
    // Clipping lets the content view's height animate without its children showing outside the
    // box.
    m_boxControl->setClipsToBounds(true);
    // A touch that reaches the dimmed layer itself closes the box and resets it through hideBox.
    m_boxControl->addTarget(pf::Control::TouchDown, [this](pf::Control *) { hideBox(); });
    // Touches inside the box stay there: only a touch on the dimmed layer closes it.
    m_boxContentView =
        pf::add(m_boxControl.data(), new TouchSinkView(QRectF(0, 0, 320, 0)), {.background = grey});
    // With clipping on, the content grows from height 0 and reveals its top first as the box
    // opens.
    m_boxContentView->setClipsToBounds(true);
    m_boxContentView->addGestureRecognizer(std::make_unique<pf::TapGestureRecognizer>(
        [this](pf::TapGestureRecognizer &) { hideBaseKeyboardClicked(); }));

    // The number field lives in an 80-point header shared by both modes, and the apply and grant
    // parts both start at y 80 just below it.
    m_boxHeaderView = pf::add(m_boxContentView.data(), new pf::View(QRectF(0, 0, 320, kBoxHeaderHeight)),
                              {.background = grey});
    m_boxHeaderView->setClipsToBounds(true);
    pf::ImageView *numberFrame = inputFrame(m_boxHeaderView, QRectF(26, 20, 269, 43));
    auto *bookMark = pf::add(numberFrame, new pf::ImageView(QRectF(233, 11.5, 22, 20)));
    bookMark->setImage(pf::Image::named(QStringLiteral("entrance_addressbook_btn.png")));
    // A clear 60 by 43 button spans the frame's right end, from x 210 to 270, so the tap area is
    // wider than the 22-point address-book icon.
    auto *bookButton =
        pf::add(numberFrame, new pf::Button(QRectF(210, 0, 60, 43)), {.background = pf::Color::clear()});
    bookButton->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { chooseLinkman(); });
    m_boxSearch =
        pf::add(m_boxHeaderView.data(), new pf::TextField(QRectF(35, 26, 222, 30)),
                {.font = pf::Font::systemFont(16), .placeholder = QStringLiteral("输入授权人手机号码")});
    // Only digits can be typed, which matches the mobile-number checks.
    m_boxSearch->setKeyboardType(pf::KeyboardType::NumberPad);
    m_boxSearch->setClearButtonMode(pf::TextField::ClearButtonMode::WhileEditing);
    m_boxSearch->setDelegate(this);
    // Each edit rechecks the length, so the warning can show on every extra digit.
    m_boxSearch->addTarget(pf::Control::EditingChanged, [this](pf::Control *) { checkSeachTextValid(); });

    // The apply part runs from y 80 to y 210, and that bottom becomes the box height in apply
    // mode.
    m_boxApplyView =
        pf::add(m_boxContentView.data(), new pf::View(QRectF(0, 80, 320, 130)), {.background = grey});
    pf::ImageView *memoFrame = inputFrame(m_boxApplyView, QRectF(26, 0, 269, 43));
    m_boxMemo =
        pf::add(memoFrame, new pf::TextView(QRectF(4, 1.5, 260, 40)), {.font = pf::Font::systemFont(15)});
    m_boxMemo->setPlaceholder(QStringLiteral("留言信息..."));
    m_boxMemo->setPlaceholderColor(pf::Color::lightGray());
    m_boxMemo->setDelegate(this);
    confirmButton(m_boxApplyView, QRectF(26, 65, 268, 45), QStringLiteral("login_btn_lgn.png"))
        ->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { applyConfirmed(); });

    // The grant part runs from y 80 to y 260 and stays hidden until grant mode shows it.
    m_boxAccessView = pf::add(m_boxContentView.data(), new pf::View(QRectF(0, 80, 320, 180)),
                              {.background = grey, .hidden = true});
    m_boxAccessView->setClipsToBounds(true);
    pf::ImageView *communityRow = inputFrame(m_boxAccessView, QRectF(26, 0, 269, 43));
    // The whole community row opens the picker, not just the arrow.
    communityRow->addGestureRecognizer(std::make_unique<pf::TapGestureRecognizer>(
        [this](pf::TapGestureRecognizer &) { chooseCommunity(); }));
    pf::add(communityRow, new pf::Label(QRectF(10, 1.5, 50, 40), QStringLiteral("小区")),
            {.textColor = pf::Color::black(), .font = pf::Font::systemFont(16)});
    m_communityLbl = pf::add(communityRow, new pf::Label(QRectF(60, 1.5, 180, 40)),
                             {.textColor = AppColor::secondaryText(), .font = pf::Font::systemFont(16)});
    // The arrow sits on the grant part at x 270, over the right end of the community row (x 26 to
    // 295), so it appears inside the row.
    m_arrowImageView = pf::add(m_boxAccessView.data(), new pf::ImageView(QRectF(270, 12, 19, 19)));
    m_arrowImageView->setImage(pf::Image::named(QStringLiteral("arrrow_right.png")));
    // Shows the current choice at once, or the placeholder if the community fetch has not answered
    // yet.
    showChosenCommunity();
    // A tapped index is turned back into a tag, so setAccessTimeInterval and
    // DurationButtons::select work with the same numbering.
    m_durationButtons =
        DurationButtons::add(m_boxAccessView, 53, GrantDuration::kFirstTag,
                             [this](int index) { setAccessTimeInterval(GrantDuration::kFirstTag + index); });
    confirmButton(m_boxAccessView, QRectF(26, 113, 268, 45), QStringLiteral("login_btn.png"))
        ->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { accessConfirmed(); });
}

void EntranceGuardController::applyEntranceGuardSystem()
{
    m_openBox = true;
    m_helpBtn->setHidden(true);
    m_boxApplyView->setHidden(false);
    m_boxAccessView->setHidden(true);
    // The target height is the apply part's bottom: 80 + 130 = 210.
    m_contentSizeHeight = m_boxApplyView->frame().bottom();
    m_titleLbl->setText(QStringLiteral("申请授权"));
    // The same field serves both modes; only the placeholder says whose number is wanted.
    m_boxSearch->setPlaceholder(QStringLiteral("输入授权人手机号码"));
    setAuthBoxAnimation(true);
}

void EntranceGuardController::accessEntranceGuardSystem()
{
    m_openBox = true;
    m_helpBtn->setHidden(true);
    m_boxApplyView->setHidden(true);
    m_boxAccessView->setHidden(false);
    // The target height is the grant part's bottom: 80 + 180 = 260.
    m_contentSizeHeight = m_boxAccessView->frame().bottom();
    m_titleLbl->setText(QStringLiteral("授权"));
    m_boxSearch->setPlaceholder(QStringLiteral("输入被授权人手机号码"));
    // Reopening keeps the chosen community: label, mark and what is sent stay one community.
    showChosenCommunity();
    setAuthBoxAnimation(true);
}

void EntranceGuardController::setAuthBoxAnimation(bool open)
{
    // Opening first collapses the content to 0, so it always grows from nothing. Closing animates
    // from the current height down to the 0 target that hideBox set.
    if (open) {
        QRectF frame = m_boxContentView->frame();
        frame.setHeight(0);
        m_boxContentView->setFrame(frame);
    }
    // The target is read once here, so the animation block uses the height chosen for this call.
    const qreal target = m_contentSizeHeight;
    // The completion holds only a guarded pointer, so it does nothing if the controller is gone.
    QPointer<EntranceGuardController> self(this);
    pf::Animation::animate(
        kBoxSlide,
        [this, target] {
            // The dimmed layer is shown for both directions; on a close it is already visible and
            // stays so until the completion.
            m_boxControl->setHidden(false);
            QRectF frame = m_boxContentView->frame();
            frame.setHeight(target);
            m_boxContentView->setFrame(frame);
        },
        [self](bool) {
            // Only a finished close leaves the height at 0. If the box is reopened before a close
            // completes, the height is no longer 0 and the layer stays visible.
            if (self && self->m_boxContentView && self->m_boxContentView->frame().height() == 0)
                self->m_boxControl->setHidden(true);
        });
}

void EntranceGuardController::hideBox()
{
    view()->endEditing(true);
    // Everything the next opening depends on goes back to its start: no target height, closed
    // state, hub title, empty number, first duration and interval "0".
    m_contentSizeHeight = 0;
    m_openBox = false;
    m_helpBtn->setHidden(false);
    m_titleLbl->setText(kTitle);
    m_boxSearch->setText(QString());
    DurationButtons::select(m_durationButtons, GrantDuration::kFirstTag);
    m_authTimeInterval = QStringLiteral("0");
    setAuthBoxAnimation(false);
}

void EntranceGuardController::setAccessTimeInterval(int tag)
{
    DurationButtons::select(m_durationButtons, tag);
    // The interval is the duration's index as text; for example, tag kFirstTag + 2 gives "2",
    // which GrantDuration::forIndex reads when a grant is sent.
    m_authTimeInterval = QString::number(tag - GrantDuration::kFirstTag);
}

void EntranceGuardController::checkSeachTextValid()
{
    // Too long a number is pointed out; the text is left as typed.
    if (m_boxSearch->text().trimmed().size() >= 12)
        hud::showErrMsg(QStringLiteral("请输入正确的手机号码"), 1.0);
}

void EntranceGuardController::textViewDidBeginEditing(pf::TextView *)
{
    // While the memo is edited, the content is raised 30 points; when editing ends it returns to y
    // 0. Only the vertical position changes.
    pf::Animation::animate(kMemoLift, [this] {
        QRectF frame = m_boxContentView->frame();
        frame.moveTop(-30);
        m_boxContentView->setFrame(frame);
    });
}

void EntranceGuardController::textViewDidEndEditing(pf::TextView *)
{
    pf::Animation::animate(kMemoLift, [this] {
        QRectF frame = m_boxContentView->frame();
        frame.moveTop(0);
        m_boxContentView->setFrame(frame);
    });
}

void EntranceGuardController::chooseLinkman()
{
    view()->endEditing(true);
    // This controller is the picker's delegate, so the chosen number comes back through
    // didChooseALinkPersonCompleted.
    auto picker = std::make_unique<LinkPersonListController>();
    picker->setDelegate(this);
    pushIfNavigated(std::move(picker));
}

void EntranceGuardController::didChooseALinkPersonCompleted(const QString &mobile)
{
    // A contact number is trimmed and its dashes removed, for example "138-0000-0000" becomes
    // "13800000000", so it passes the mobile check.
    m_boxSearch->setText(mobile.trimmed().remove(QLatin1Char('-')));
}

void EntranceGuardController::applyConfirmed()
{
    view()->endEditing(true);
    // An empty result means the resident has already been shown why, so nothing is sent.
    const QString number = mobileNumber(m_boxSearch->text(), QStringLiteral("请填写手机号码"));
    if (number.isEmpty())
        return;
    const QString memo = m_boxMemo->text().trimmed();
    hud::showLoading(kProcessing);
    LMEntranceAPI::applyWithPhone(
        number, memo.isEmpty() ? QString(QLatin1String("")) : memo, this,
        [this](const QString &, const QJsonObject &reply) {
            // Unless AccessRecord::answered accepts the reply, the box stays open with what was
            // typed.
            if (!AccessRecord::answered(reply))
                return;
            hideBox();
            // Dropping the cached applications makes showApplyList fetch them again, so the new
            // application appears.
            m_applyArray.reset();
            m_isReplyTable = false;
            showApplyList();
        },
        [](const QString &, const pf::HttpError &error) {
            hud::hideLoading();
            hud::showErrMsg(error.description, 1.0);
        });
}

void EntranceGuardController::accessConfirmed()
{
    // A grant needs a chosen community with both ids. Without one, the tap does nothing and shows
    // no message.
    if (m_communityArray.isEmpty() || m_bid.isEmpty() || m_toid.isEmpty())
        return;
    const QString number = mobileNumber(m_boxSearch->text(), QStringLiteral("请填写被授权人手机号码"));
    if (number.isEmpty())
        return;
    // The stored index text becomes the request's type, grant type, start and stop times, and user
    // type.
    const GrantDuration terms = GrantDuration::forIndex(m_authTimeInterval);
    hud::showLoading(kProcessing);
    LMEntranceAPI::authorizationForPhoneWithType(
        terms.autype, terms.granttype, terms.starttime, terms.stoptime, m_bid, terms.usertype,
        QString(QLatin1String("")), number, this,
        [this](const QString &, const QJsonObject &reply) {
            if (!AccessRecord::answered(reply))
                return;
            hideBox();
            // The cached grants are dropped, so the reply list is fetched again and shows the new
            // grant.
            m_replyArray.reset();
            m_isReplyTable = true;
            showReplyList();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}
