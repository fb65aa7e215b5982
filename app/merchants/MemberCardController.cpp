/*
 * Lists the member's cards handed in through `cardsArray` and loads nothing itself. Each row is
 * filled by `CardSwipeMenu::fillCardCell`, and `m_menu` handles the row's swipe menu. A tap builds
 * an online-card entry and pushes `NetCardController`. A confirmed delete removes the card from
 * this screen's own list and row, then posts `kAddMemberSuccess`.
 */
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

// The menu reaches the table and screen only through these callbacks. It gets the view only once
// it has loaded, otherwise null. Its delete action comes back to `deleteMemberCard`.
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
    // The table is 416 high and gains 88 more on a tall screen.
    if (pf::Screen::isTall())
        m_tv->setFrame(m_tv->frame().adjusted(0, 0, 0, 88));
    if (pf::Screen::systemVersionNumber() >= 7.0f)
        m_tv->setSeparatorInset(pf::EdgeInsets{});
    m_tv->setTableFooterView(new pf::View);
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    // The empty picture is shown only if the list is empty when the view loads.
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
    // Only new cells get the menu delegate and selected background; reused cells keep theirs.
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
    // Whether a row highlights is left entirely to the swipe menu.
    return m_menu.shouldHighlightRow(tableView, indexPath.row);
}

void MemberCardController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= cardsArray.size())
        return;
    const std::shared_ptr<MemberCard> &card = cardsArray.at(indexPath.row);
    // The card screen gets a fresh entry built from three of the card's fields, plus this screen's
    // tab bar screen.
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
    // The guarded pointer makes the callback do nothing if the controller is gone by the time
    // deletion is confirmed.
    QPointer<MemberCardController> self(this);
    CardSwipeMenu::confirmDeletion(cell->card(), this, [self](const std::shared_ptr<MemberCard> &card) {
        if (!self)
            return;
        // The card is found by `shared_ptr` identity. A card already gone from the list changes no
        // row, but the notification is still posted.
        const qsizetype row = self->cardsArray.indexOf(card);
        if (row >= 0) {
            self->cardsArray.removeAt(row);
            self->m_tv->deleteRowsAtIndexPaths({pf::IndexPath{0, int(row)}},
                                               pf::TableView::RowAnimation::Automatic);
        }
        pf::NotificationCenter::defaultCenter().post(AppNotification::kAddMemberSuccess);
    });
}
