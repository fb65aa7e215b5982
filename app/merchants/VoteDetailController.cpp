/*
 * Shows a vote read from `msg`'s "msg_extinfo" and sends the reader's choice. `viewDidLoad` builds
 * the page, reads the question, the options and the earlier choice, and passes the item list to
 * `voteItemAccount`, which fills the three option rows and the vote total. Taps go through
 * `optionSelClicked`, and `voteClicked` sends the selected ids through `m_requests`. On a good
 * reply, `voted` freezes the page, recounts from the reply, grows the bars through
 * `showPercentLineNeedAnimation`, writes the new state back into `msg` and tells the delegate.
 * `m_isJoin` guards every later tap.
 */
#include "app/merchants/VoteDetailController.h"

#include "app/common/AppStyle.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/net/LMMessageAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/UIButtonStrechableBgImage.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonDocument>

using replyrecord::text;

namespace {

const QString kVoteExtInfo = QStringLiteral("msg_extinfo");
// Where a bar starts before any share is added to it.
constexpr qreal kVoteBarStart = 2;

// Turns an object into compact JSON text for the log. Any other value goes through replyrecord
// `text`.
QString voteJson(const QJsonValue &value)
{
    return value.isObject()
               ? QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact))
               : text(value);
}

} // namespace

void VoteDetailController::buildViews()
{
    setTitle(QStringLiteral("投票详情"), true);
    // Pushes the page below the bars on system versions 7 and later (64 points), and below the
    // navigation bar alone on earlier ones (44).
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::View *page =
        pf::add(view(), new pf::View(QRectF(0, top, 320, 416)), {.background = pf::Color::clear()});
    m_txtContent = pf::add(
        page, new pf::TextView(QRectF(12, 10, 296, 110)),
        {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = AppColor::fieldBorder()});
    m_txtContent->setEditable(false);
    m_lblKind = pf::add(page, new pf::Label(QRectF(12, 126, 200, 22)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(13)});
    for (int i = 0; i < kOptions; ++i) {
        // Rows are 62 points apart, so the three options start at y 156, 218 and 280.
        const qreal y = 156 + i * 62;
        Option &option = m_options[i];
        option.button = pf::add(page, new pf::Button(QRectF(12, y, 24, 24)));
        option.button->setImage(pf::Image::named(QStringLiteral("btn_vote_radio_normal")));
        option.button->setImage(pf::Image::named(QStringLiteral("btn_vote_radio_selected")),
                                pf::Control::Selected);
        option.button->addTarget(pf::Control::TouchUpInside,
                                 [this, i](pf::Control *) { optionSelClicked(i); });
        option.name = pf::add(page, new pf::Label(QRectF(44, y, 264, 24)),
                              {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
        option.name->setUserInteractionEnabled(true);
        option.name->addTapAction([this, i] { optionSelClicked(i); });
        // Each bar begins 2 points wide at x 44, and its percentage label starts 4 points past the
        // bar's end, at x 50. `showPercentLineNeedAnimation` later widens the bar and moves the
        // label to the bar's new right edge.
        option.line = pf::add(page, new pf::Label(QRectF(44, y + 32, kVoteBarStart, 12)),
                              {.background = pf::Color::rgb255(20, 110, 178)});
        option.percent = pf::add(page, new pf::Label(QRectF(44 + kVoteBarStart + 4, y + 29, 60, 18)),
                                 {.background = pf::Color::clear(),
                                  .textColor = AppColor::secondaryText(),
                                  .font = pf::Font::systemFont(12)});
    }
    m_btnVote = pf::add(page, new pf::Button(QRectF(20, 350, 280, 40)),
                        {.background = pf::Color::rgb255(20, 110, 178),
                         .textColor = pf::Color::whiteColor(),
                         .font = pf::Font::systemFont(16),
                         .cornerRadius = 4});
    m_btnVote->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { voteClicked(); });
}

void VoteDetailController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    m_allVotes = 0;
    buildViews();
    m_txtContent->setClipsToBounds(true);
    m_btnVote->setTitle(QStringLiteral("投票"));
    pf::log("self.msg ===== %@", voteJson(msg));

    // "voted_item", "item" and "is_join" sit directly in "msg_extinfo", while the question's own
    // fields sit in its "info" object.
    const QJsonObject extInfo = msg.value(kVoteExtInfo).toObject();
    const QJsonObject info = extInfo.value(QLatin1String("info")).toObject();
    m_votedUsers = text(info.value(QLatin1String("voted_users")));
    m_bid = text(info.value(QLatin1String("bid")));
    m_voteID = text(info.value(QLatin1String("id")));
    m_votedItem.clear();
    // Filled before `voteItemAccount` runs, because that method marks a button as selected only
    // when its id is in this list.
    for (const QJsonValue &id : extInfo.value(QLatin1String("voted_item")).toArray())
        m_votedItem.append(text(id));
    m_optionType = text(info.value(QLatin1String("option_type")));
    const QJsonArray items = extInfo.value(QLatin1String("item")).toArray();

    m_lblKind->setText(m_optionType == u"radio" ? QStringLiteral("(单选投票)")
                                                : QStringLiteral("(可多选投票)"));
    // Only "checkbox" votes swap the radio images for checkbox images. Every other kind keeps the
    // round buttons.
    if (m_optionType == u"checkbox") {
        for (Option &option : m_options)
            UIButtonStrechableBgImage::strechableNormalImageNameSelcted(
                option.button, QStringLiteral("btn_vote_checkbox_normal"),
                QStringLiteral("btn_vote_checkbox_selected"), QString(), 0, 0);
    }
    m_txtContent->setText(text(info.value(QLatin1String("intro"))));
    pf::log("item.count = %d", int(items.size()));
    voteItemAccount(items);

    m_isJoin = pf::intValue(extInfo.value(QLatin1String("is_join")));
    // A vote that was already cast is shown with its results at once and without animation. The
    // vote button stays disabled.
    if (m_isJoin != 0) {
        freezeVote();
        m_btnVote->setTitle(QStringLiteral("已投票"));
        showPercentLineNeedAnimation(false);
    } else {
        m_btnVote->setUserInteractionEnabled(true);
    }
    // The read mark is sent only when the message centre opened the page. The success and failure
    // callbacks both ignore their results.
    if (!relativeID.isEmpty())
        LMMessageAPI::setAMsgReadedType(
            QStringLiteral("10"), relativeID, this, [](const QString &, const QJsonObject &) {},
            [](const QString &, const pf::HttpError &) {});
}

// Greys out the vote button and stops its touches. The caller sets `m_isJoin` itself.
void VoteDetailController::freezeVote()
{
    m_btnVote->setUserInteractionEnabled(false);
    m_btnVote->setBackgroundColor(pf::Color::rgba(0.5, 0.5, 0.5, 0.5));
}

void VoteDetailController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

// Fills at most `kOptions` rows from `items`, in order. A null entry leaves its row as it was.
void VoteDetailController::voteItemAccount(const QJsonArray &items)
{
    m_allVotes = 0;
    for (int i = 0; i < items.size() && i < kOptions; ++i) {
        const QJsonValue element = items.at(i);
        if (element.isNull() || element.isUndefined())
            continue;
        const QJsonObject item = element.toObject();
        Option &option = m_options[i];
        option.name->setText(text(item.value(QLatin1String("item_name"))));
        // "votes" is read as text and then converted to a number, so a numeric value and a quoted
        // one give the same count.
        option.votes = pf::doubleValue(text(item.value(QLatin1String("votes"))));
        option.id = text(item.value(QLatin1String("id")));
        option.button->setSelected(m_votedItem.contains(option.id));
        m_allVotes += option.votes;
        pf::log("votes%d = %f", i + 1, option.votes);
        pf::log("allVotes = %f", m_allVotes);
    }
    // A total of zero becomes 1 here. When "voted_users" is then missing or 0, it is replaced by
    // this total, so every share divides by a nonzero number. With no votes at all, the total is 1
    // and every share is 0 %.
    if (m_allVotes == 0)
        m_allVotes = 1.0;
    if (m_votedUsers.isEmpty() || pf::intValue(m_votedUsers) == 0)
        m_votedUsers = QString::asprintf("%f", m_allVotes);
    // The third row (bar, name, percentage and button) shows only when the list has at least three
    // items. With two items it stays hidden.
    const bool third = items.size() >= kOptions;
    const Option &last = m_options[kOptions - 1];
    for (pf::View *view :
         {static_cast<pf::View *>(last.line.data()), static_cast<pf::View *>(last.name.data()),
          static_cast<pf::View *>(last.percent.data()), static_cast<pf::View *>(last.button.data())})
        view->setHidden(!third);
}

void VoteDetailController::showPercentLineNeedAnimation(bool animated)
{
    // Shares are taken against "voted_users", not against `m_allVotes`. For example, with votes 3
    // and 1 and "voted_users" "3", the shares are 100.0 % and 33.3 %. The bars grow from 2 to 222
    // and to about 75.3 points, and the first label moves to x 266.
    const double total = pf::floatValue(m_votedUsers);
    pf::Animation::animate(animated ? 3.0 : 0.0, [this, total] {
        for (Option &option : m_options) {
            const double share = option.votes / total;
            option.percent->setText(QString::asprintf("%.1f%%", share * 100));
            QRectF bar = option.line->frame();
            // The share is added to the bar's current width rather than set, starting from the
            // 2-point width given in `buildViews`.
            bar.setWidth(bar.width() + share * kFullBar);
            option.line->setFrame(bar);
            QRectF percent = option.percent->frame();
            percent.moveLeft(bar.x() + bar.width());
            option.percent->setFrame(percent);
        }
    });
}

void VoteDetailController::setBtnOptionNormal()
{
    if (m_optionType != u"radio")
        return;
    for (Option &option : m_options)
        option.button->setSelected(false);
}

// A radio tap first clears every button and then selects the one tapped. A checkbox tap toggles
// only its own button. For any other kind, the clearing step returns at once and the tap can only
// select. Taps after voting, and indexes outside 0 to 2, are ignored.
void VoteDetailController::optionSelClicked(int index)
{
    if (m_isJoin != 0 || index < 0 || index >= kOptions)
        return;
    setBtnOptionNormal();
    pf::Button *button = m_options[index].button;
    if (m_optionType == u"checkbox")
        button->setSelected(!button->isSelected());
    else
        button->setSelected(true);
}

void VoteDetailController::voteClicked()
{
    pf::log("self.option_type-%@", m_optionType);
    // `chosen` keeps the ids as strings for `voted` and for `msg`, while `ids` carries the same
    // ids as a JSON array for the request.
    QStringList chosen;
    QJsonArray ids;
    for (const Option &option : m_options) {
        if (option.button->isSelected()) {
            chosen.append(option.id);
            ids.append(option.id);
        }
    }
    if (chosen.isEmpty()) {
        // With nothing selected, no request is sent. The message stays up for one second.
        hud::showErrMsg(QStringLiteral("请选择投票选项"), 1.0);
        return;
    }
    pf::log("itemIDArray = %@", chosen.join(QLatin1Char(',')));
    // One vote at a time; an empty reply is a failure too, so the touch-blocking HUD never stays.
    m_requests.send(
        kVoteRequest, {.loading = QStringLiteral("正在提交数据请稍后...")},
        [this, ids](QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) {
            LMMemberCardAPI::joinVoteMsgBID(m_bid, m_voteID, ids, context, std::move(suc),
                                            std::move(failure));
        },
        [this, chosen](const QJsonObject &reply) { voted(reply, chosen); });
}

void VoteDetailController::voted(const QJsonObject &reply, const QStringList &chosen)
{
    pf::log("joinVoteMsgBID result = %@", voteJson(reply));
    // Only a non-empty reply whose "result" reads 0 counts as a vote. Anything else returns here
    // and leaves the page as it was.
    if (reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
        return;
    hud::hideLoading();
    freezeVote();
    m_isJoin = 1;
    // The voter count comes from the reply's "info". If it is empty or 0, `voteItemAccount` below
    // replaces it with the new total.
    m_votedUsers = text(reply.value(QLatin1String("info")).toObject().value(QLatin1String("voted_users")));
    m_votedItem = chosen;
    // The counts are redrawn from the reply's "vote_item", not from `msg`, so the bars show the
    // server's numbers after this vote.
    const QJsonArray items = reply.value(QLatin1String("vote_item")).toArray();
    voteItemAccount(items);
    showPercentLineNeedAnimation(true);
    // `msg` is written back only when a delegate is still alive. Without one, only the page itself
    // shows the new state.
    VoteDetailControllerDelegate *delegate = m_delegate.get();
    if (!delegate)
        return;
    // The opener's entry takes the vote as it now stands, so its row and a second opening show it.
    QJsonObject extInfo = msg.value(kVoteExtInfo).toObject();
    extInfo.insert(QStringLiteral("is_join"), QStringLiteral("1"));
    extInfo.insert(QStringLiteral("voted_item"), QJsonArray::fromStringList(chosen));
    // An empty reply list leaves the old items in `msg` unchanged.
    if (!items.isEmpty())
        extInfo.insert(QStringLiteral("item"), items);
    QJsonObject info = extInfo.value(QLatin1String("info")).toObject();
    info.insert(QStringLiteral("voted_users"), m_votedUsers);
    extInfo.insert(QStringLiteral("info"), info);
    msg.insert(kVoteExtInfo, extInfo);
    delegate->refreshData();
}

void VoteDetailController::backPressed(pf::Control *)
{
    popIfNavigated();
}
