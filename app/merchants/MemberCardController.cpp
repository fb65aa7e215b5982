#include "app/merchants/MemberCardController.h"

#include "app/common/NotificationNames.h"
#include "app/merchants/NetCardController.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/SelectedBgView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

MemberCardController::MemberCardController()
    : m_menu({.table = [this] { return tv(); },
              .screen = [this] { return isViewLoaded() ? view() : nullptr; },
              .deleteCard = [this](MemberCardCell *cell) { deleteMemberCard(cell); }})
{}

MemberCardController::~MemberCardController()
{
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
}

void MemberCardController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("我的会员卡"), true);
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_tv = pf::add(view(), new pf::TableView(QRectF(0, top, 320, 416)));
    m_tv->setBackgroundColor(view()->backgroundColor());
    m_emptyImageView = new pf::ImageView(QRectF(0, 0, 83, 58));
    m_emptyImageView->setImage(pf::Image::named(QStringLiteral("home_no_card_bg.png")));
    m_emptyImageView->setCenter(QPointF(m_tv->frame().width() / 2, m_tv->frame().height() / 2));
    m_emptyImageView->setHidden(true);
    m_tv->addSubview(m_emptyImageView);
    if (pf::Screen::isTall())
        m_tv->setFrame(m_tv->frame().adjusted(0, 0, 0, 88));
    if (pf::Screen::systemVersionNumber() >= 7.0f)
        m_tv->setSeparatorInset(pf::EdgeInsets{});
    m_tv->setTableFooterView(new pf::View);
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    if (cardsArray.isEmpty())
        m_emptyImageView->setHidden(false);
}

void MemberCardController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void MemberCardController::backPressed(pf::Control *)
{
    popIfNavigated();
}

pf::TableViewCell *MemberCardController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    auto *cell = static_cast<MemberCardCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("MemberCardCell")));
    if (!cell) {
        cell = new MemberCardCell(QStringLiteral("MemberCardCell"));
        cell->setDelegate(&m_menu);
        cell->setSelectedBackgroundView(new SelectedBgView(cell->contentView()->bounds()));
    }
    if (indexPath.row < cardsArray.size())
        CardSwipeMenu::fillCardCell(cell, cardsArray.at(indexPath.row));
    return cell;
}

bool MemberCardController::shouldHighlightRowAtIndexPath(pf::TableView *tableView,
                                                         const pf::IndexPath &indexPath)
{
    return m_menu.shouldHighlightRow(tableView, indexPath.row);
}

void MemberCardController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= cardsArray.size())
        return;
    const std::shared_ptr<MemberCard> &card = cardsArray.at(indexPath.row);
    auto entry = std::make_shared<OnlineCardCardList>();
    entry->onlinecardid = card->cardid;
    entry->cardtypes = card->cardtypes;
    entry->bid = card->bid;
    auto screen = std::make_unique<NetCardController>();
    screen->initWithOnlineCard(entry);
    screen->setTabBarScreen(tabBarScreen());
    pushIfNavigated(std::move(screen));
}

void MemberCardController::deleteMemberCard(MemberCardCell *cell)
{
    // The cell's own card is the one removed: its row is found again when the answer comes, so rows
    // deleted meanwhile leave the right one.
    const std::shared_ptr<MemberCard> card = cell->card();
    if (!card)
        return;
    auto *alert = new pf::AlertView(QStringLiteral("提示"), QStringLiteral("确定删除会员卡？"), nullptr,
                                    QStringLiteral("确定"), {QStringLiteral("取消")});
    QPointer<MemberCardController> self(this);
    alert->clicked = [self, card](int index) {
        if (!self || index != 0)
            return;
        LMMemberCardAPI::deleteMemberCardWithCardID(
            replyrecord::text(card->cardid), self,
            [self, card](const QString &, const QJsonObject &reply) {
                if (!self || reply.isEmpty() || pf::intValue(reply.value(QLatin1String("result"))) != 0)
                    return;
                hud::showSucMsg(QStringLiteral("删除成功"), 1.0);
                const qsizetype row = self->cardsArray.indexOf(card);
                if (row >= 0) {
                    self->cardsArray.removeAt(row);
                    self->m_tv->deleteRowsAtIndexPaths({pf::IndexPath{0, int(row)}},
                                                       pf::TableView::RowAnimation::Automatic);
                }
                pf::NotificationCenter::defaultCenter().post(AppNotification::kAddMemberSuccess);
            },
            [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1.0); });
    };
    alert->show();
}
