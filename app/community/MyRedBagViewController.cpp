/*
 * Shows the resident's red-packet balance and two paged lists, received and spent, switched by two
 * buttons. viewDidLoad only requests the balance. When it arrives, reponseDatas builds the header,
 * both tables, the total bar and the empty notice, and changeData starts the shown list. Each side
 * owns a PagedOrderList whose URL builder and reply handler are bound to that side. pageAnswered
 * fills the side's rows and total, and showState then sets the bottom total and empty text for the
 * shown side; table callbacks find the side from the table they are given.
 */
#include "app/community/MyRedBagViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/PagedOrderList.h"
#include "app/common/ReplyText.h"
#include "app/community/RedBagDetailViewController.h"
#include "app/community/RedBagListCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

// Rows a full page holds; matches the pagesize=10 written into each page URL.
constexpr int kPageSize = 10;
const pf::Color kRed = pf::Color::rgb255(214, 0, 0);

// Per-side texts: the reply key of the page's array, the request path, the total text with %1 for
// the amount, and the empty notice.
struct SideTexts {
    const char *listKey;
    const char *path;
    const char *totalFormat;
    const char *empty;
};

// Indexed by the Side value, in the same order as the sides.
const SideTexts kSides[] = {
    {"receive", "/1.0/redPacketReceive", "领到的红包总额：￥%1元！",
     "您还没有红包哟，赶紧去“抽百万红包”吧 ！"},
    {"expend", "/1.0/redPacketExpend", "消费的红包总额：￥%1元！",
     "您还没有红包消费记录，缴纳物业费和停车费，物业费预缴，商品交易，手机充值都可以使用红包 ！"},
};

void setTabLook(pf::Button *button, bool chosen, const char *down, const char *up)
{
    // A chosen button gets white text and its down image; the other gets black text and its up
    // image.
    button->setTitleColor(chosen ? pf::Color::whiteColor() : pf::Color::black());
    button->setBackgroundImage(pf::Image::named(QString::fromLatin1(chosen ? down : up)));
}

} // namespace

MyRedBagViewController::MyRedBagViewController()
{
    // Both pagers are made here, before the view exists; createBaseView attaches them to their
    // tables.
    for (int side : {Received, Spent}) {
        m_lists[side].paging = new PagedOrderList(
            this, side == Received ? kReceiveTag : kExpendTag,
            [this, side](int page) {
                // Signed page URL for the side, e.g. page 2 of received:
                // /1.0/redPacketReceive?page=2&pagesize=10.
                return signRequestURL(QStringLiteral("%1?page=%2&pagesize=10")
                                          .arg(QString::fromLatin1(kSides[side].path))
                                          .arg(page));
            },
            [this, side](const QJsonObject &reply, bool firstPage) {
                pageAnswered(Side(side), reply, firstPage);
            });
    }
}

MyRedBagViewController::~MyRedBagViewController()
{
    // Tables are detached as data source and delegate so no callback reaches this controller after
    // destruction.
    for (List &list : m_lists)
        if (list.table) {
            list.table->setDataSource(nullptr);
            list.table->setDelegate(nullptr);
        }
}

void MyRedBagViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("我的红包"), true);
    // The received side is shown first.
    m_shown = Received;
    // The rest of the screen is built when the balance has come.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/customerBalance")), {}, kBalanceTag, Get);
}

void MyRedBagViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void MyRedBagViewController::reponseDatas(const QJsonObject &data, int tag)
{
    // Only the balance reply builds the screen, and only once: a balance reply after the header
    // exists is ignored.
    if (tag != kBalanceTag || m_viewHead)
        return;
    m_strBalance = ReplyText::of(data, "balance");
    createBaseView();
}

void MyRedBagViewController::createBaseView()
{
    const qreal height = pf::Screen::bounds().height();
    const qreal top = pf::Screen::systemVersionNumber() >= 7 ? 64 : 44;
    // Bottom of the 120-point header. The tables fill from here to 60 points above the screen
    // bottom, e.g. top 64 on a 568-point screen gives 184 down to 508, height 324.
    const qreal bottom = top + 120;
    m_viewHead = pf::add(view(), new pf::View(QRectF(0, top, 320, 120)), {.background = pf::Color::clear()});
    pf::add(m_viewHead, new pf::ImageView(QRectF(0, 59, 320, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line_bottom.png")));
    pf::add(m_viewHead, new pf::ImageView(QRectF(10, 16, 28, 28)))
        ->setImage(pf::Image::named(QStringLiteral("icon_hongbao.png")));
    pf::add(m_viewHead, new pf::Label(QRectF(50, 25, 90, 20), QStringLiteral("红包余额 ：￥")),
            {.background = pf::Color::clear(), .font = AppFont::small()});
    m_lblBalance =
        pf::add(m_viewHead, new pf::Label(QRectF(140, 20, 170, 25), m_strBalance),
                {.background = pf::Color::clear(), .textColor = kRed, .font = pf::Font::systemFont(24)});
    m_btnLeft = pf::add(m_viewHead, new pf::Button(QRectF(10, 70, 150, 40)),
                        {.font = AppFont::small(), .tag = kLeftTag});
    m_btnLeft->setTitle(QStringLiteral("领到的红包"));
    m_btnRight = pf::add(m_viewHead, new pf::Button(QRectF(160, 70, 150, 40)),
                         {.font = AppFont::small(), .tag = kRightTag});
    m_btnRight->setTitle(QStringLiteral("消费的红包"));
    setTabLook(m_btnLeft, true, "btn_xing_down.png", "btn_xing_up.png");
    setTabLook(m_btnRight, false, "btn_chu_down.png", "btn_chu_up.png");
    m_btnLeft->addTarget(pf::Control::TouchUpInside,
                         [this](pf::Control *) { didPressedLeftOrRight(kLeftTag); });
    m_btnRight->addTarget(pf::Control::TouchUpInside,
                          [this](pf::Control *) { didPressedLeftOrRight(kRightTag); });
    pf::add(m_viewHead, new pf::ImageView(QRectF(10, 119, 300, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line_bottom.png")));

    for (int side : {Received, Spent}) {
        List &list = m_lists[side];
        list.table = pf::add(view(), new pf::TableView(QRectF(0, bottom, 320, height - bottom - 60)),
                             {.background = pf::Color::clear(), .hidden = side != m_shown});
        list.table->setSeparatorColor(pf::Color::clear());
        list.table->setTableFooterView(new pf::View);
        list.table->setDataSource(this);
        list.table->setDelegate(this);
        list.paging->attach(list.table);
        // Only load-more is offered: the pull-down header stays hidden.
        list.paging->header()->setHidden(true);
    }

    m_viewBottom = pf::add(view(), new pf::View(QRectF(0, height - 60, 320, 60)),
                           {.background = pf::Color::rgb255(240, 240, 240)});
    pf::add(m_viewBottom, new pf::ImageView(QRectF(0, 0, 320, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line_bottom.png")));
    m_lblTotal = pf::add(m_viewBottom, new pf::Label(QRectF(20, 20, 280, 20)),
                         {.background = pf::Color::clear(),
                          .textColor = kRed,
                          .font = pf::Font::systemFont(17),
                          .alignment = Qt::AlignCenter});
    m_viewEmpty = pf::add(view(), new pf::View(QRectF(10, bottom + 10, 300, 60)),
                          {.background = pf::Color::clear(), .hidden = true, .interaction = false});
    m_lblEmpty = pf::add(m_viewEmpty, new pf::Label(QRectF(10, 20, 280, 60)),
                         {.background = pf::Color::clear(),
                          .textColor = pf::Color::gray(),
                          .font = AppFont::small(),
                          .alignment = Qt::AlignLeft | Qt::AlignTop});
    m_lblEmpty->setNumberOfLines(0);
    // Starts the first page of the shown side.
    changeData();
}

void MyRedBagViewController::changeData()
{
    List &list = m_lists[m_shown];
    // Resetting the side's rows, total and answered flag makes showState show no total or empty
    // notice until the new first page answers. A last page of -1 is the same value pageAnswered
    // sets when more pages may follow.
    list.rows.clear();
    list.total.clear();
    list.answered = false;
    list.table->reloadData();
    list.paging->setLastPage(-1);
    list.paging->setFooterHidden(false);
    list.paging->start();
    showState();
}

void MyRedBagViewController::pageAnswered(Side side, const QJsonObject &reply, bool firstPage)
{
    List &list = m_lists[side];
    // The first page replaces the rows; later pages append.
    if (firstPage)
        list.rows.clear();
    const QJsonArray page = reply.value(QLatin1String(kSides[side].listKey)).toArray();
    for (const QJsonValue &record : page)
        list.rows.append(recordWithDataDict<RedReceiveModel>(record.toObject()));
    // A full page means there may be more; a shorter one is the last.
    const bool more = page.size() > kPageSize - 1;
    // E.g. 10 records set the last page to -1 and keep the footer; 7 records make the current page
    // the last and hide the footer.
    list.paging->setLastPage(more ? -1 : list.paging->pageNumber());
    list.paging->setFooterHidden(!more);
    // The side's total is the total field of its first row, or "0" with no rows.
    list.total = list.rows.isEmpty() ? QStringLiteral("0") : list.rows.first().total;
    list.answered = true;
    list.table->reloadData();
    list.paging->rowsChanged();
    // A side that is not shown keeps its data without touching the labels.
    if (side == m_shown)
        showState();
}

void MyRedBagViewController::showState()
{
    const List &list = m_lists[m_shown];
    const SideTexts &texts = kSides[m_shown];
    m_lblTotal->setText(list.answered ? QString::fromUtf8(texts.totalFormat).arg(list.total) : QString());
    // The empty notice shows only after a reply came and left no rows.
    const bool empty = list.answered && list.rows.isEmpty();
    m_lblEmpty->setText(empty ? QString::fromUtf8(texts.empty) : QString());
    m_viewEmpty->setHidden(!empty);
}

void MyRedBagViewController::didPressedLeftOrRight(int tag)
{
    // The empty notice is hidden even when the chosen side is already shown.
    m_viewEmpty->setHidden(true);
    const Side wanted = tag == kLeftTag ? Received : Spent;
    if (wanted == m_shown)
        return;
    // The list left stops: a page of it still on its way is dropped.
    m_lists[m_shown].paging->supersede();
    m_lists[m_shown].table->setHidden(true);
    m_shown = wanted;
    m_lists[m_shown].table->setHidden(false);
    setTabLook(m_btnLeft, m_shown == Received, "btn_xing_down.png", "btn_xing_up.png");
    setTabLook(m_btnRight, m_shown == Spent, "btn_chu_down.png", "btn_chu_up.png");
    // The side switched to reloads from its first page; rows held from an earlier visit are
    // dropped.
    changeData();
}

MyRedBagViewController::Side MyRedBagViewController::sideOf(pf::ScrollView *view) const
{
    // Any scroll view other than the spent table is taken as the received side.
    return view == m_lists[Spent].table ? Spent : Received;
}

int MyRedBagViewController::numberOfRowsInSection(pf::TableView *tableView, int)
{
    return int(m_lists[sideOf(tableView)].rows.size());
}

pf::TableViewCell *MyRedBagViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                 const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<RedBagListCell *>(
        tableView->dequeueReusableCellWithIdentifier(RedBagListCell::kIdentifier));
    if (!cell)
        cell = new RedBagListCell;
    const Side side = sideOf(tableView);
    // The cell is told which side it shows.
    cell->setIsLeftOrRight(side == Received);
    if (indexPath.row < m_lists[side].rows.size())
        cell->setRedReceiveModel(m_lists[side].rows.at(indexPath.row));
    return cell;
}

void MyRedBagViewController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const Side side = sideOf(tableView);
    // Only spent rows open a detail, found by the row's oid.
    if (side != Spent || indexPath.row >= m_lists[side].rows.size())
        return;
    auto detail = std::make_unique<RedBagDetailViewController>();
    detail->setStrOrderID(m_lists[side].rows.at(indexPath.row).oid);
    pushIfNavigated(std::move(detail), true);
}

void MyRedBagViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Scrolling is forwarded to the pager of the table that scrolled.
    m_lists[sideOf(scrollView)].paging->scrollViewDidScroll(scrollView);
}

void MyRedBagViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool)
{
    m_lists[sideOf(scrollView)].paging->scrollViewDidEndDragging(scrollView);
}
