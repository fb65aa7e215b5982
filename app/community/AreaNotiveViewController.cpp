/*
 * Runs the community-notice screen: a bar of category buttons above a search field and a
 * horizontal pager of vertical pages, where page 1 shows all notices and page k+1 shows category
 * k. viewDidLoad builds the views before asking for categories. The category reply titles the
 * buttons and then asks for notices, and the notice reply fills m_alls and redraws every page.
 * Searching filters m_alls into m_searchs, and m_isSearch picks which list reloadData draws.
 * m_mType holds the selected page, and both button taps and swipes change it through selectPage.
 */
#include "app/community/AreaNotiveViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/LMUserDetail.h"
#include "app/common/StringHelper.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/MerchantAnalytics.h"
#include "app/net/ApiSupport.h"
#include "app/shell/ReloadButton.h"
#include "app/views/KeyboardDoneToolbar.h"
#include "platform/device/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"

#include <cmath>

namespace {

// Pages and their scroll steps are 320 wide whatever the screen width.
constexpr qreal kPageWidth = 320;
constexpr qreal kFirstCardTop = 5;
// Vertical space between one card's bottom and the next card's top.
constexpr qreal kCardGap = 15;

// The bar's background is a pattern image named after the selected page's number, so it shows
// which page is current.
pf::Color barPattern(int page)
{
    return pf::Color::pattern(pf::Image::named(QStringLiteral("area_notive_bar_%1").arg(page)).qimage());
}

// Cards carry this tag so cardsOf can pick them out from a page's other children.
constexpr int kCardTag = 1;

// The notice cards of a page, in the order they were added (its scroll indicators are no cards).
std::vector<pf::View *> cardsOf(const pf::ScrollView *page)
{
    std::vector<pf::View *> cards;
    for (pf::View *child : page->subviews())
        if (child->tag() == kCardTag)
            cards.push_back(child);
    return cards;
}

// Where the next card of a page goes.
qreal nextCardTop(const pf::ScrollView *page)
{
    const std::vector<pf::View *> cards = cardsOf(page);
    if (cards.empty())
        return kFirstCardTop;
    // The top is truncated to whole points: a last card ending at 70.6 puts the next card at 85.
    return std::trunc(cards.back()->frame().bottom() + kCardGap);
}

} // namespace

AreaNotiveViewController::AreaNotiveViewController() = default;

AreaNotiveViewController::~AreaNotiveViewController()
{
    // Removing the delegates keeps the pager and the field from calling back into this object once
    // it is destroyed.
    if (m_mScrollView)
        m_mScrollView->setDelegate(nullptr);
    if (m_searchTextField)
        m_searchTextField->setDelegate(nullptr);
}

void AreaNotiveViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // 164 is the pager's top from system version 7 on, so the pager fills the rest of the screen.
    m_mainHeight = pf::Screen::bounds().height() - 164;
    // The views must exist first: the category reply titles buttons and the notice reply fills
    // pages.
    initViews();
    loadNotifyCategory();
}

void AreaNotiveViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Page timing is skipped when no analytics object is available.
    if (pf::Analytics *pages = merchantanalytics::analytics())
        pages->beginPage(kPageName);
}

void AreaNotiveViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = merchantanalytics::analytics())
        pages->endPage(kPageName);
}

void AreaNotiveViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void AreaNotiveViewController::initViews()
{
    setTitle(QStringLiteral("E通知"), true);
    const bool seven = pf::Screen::systemVersionNumber() >= 7;
    const qreal width = pf::Screen::bounds().width();
    // The bar sits 20 points lower from system version 7 on; the search box is 50 points and the
    // pager 100 points below the bar's top.
    m_barView =
        pf::add(view(), new pf::View(QRectF(0, seven ? 64 : 44, width, 40)), {.background = barPattern(1)});
    for (int tag = 1; tag <= kPages; ++tag) {
        // Buttons are 80 wide and tagged 1 to kPages, and categoryButton finds them by that tag.
        auto *button =
            pf::add(m_barView, new pf::Button(QRectF(80 * (tag - 1), 0, 80, 40)),
                    {.textColor = pf::Color::black(), .font = pf::Font::systemFont(16), .tag = tag});
        // Each lambda captures its own tag, so a tap selects that button's page.
        button->addTarget(pf::Control::TouchUpInside, [this, tag](pf::Control *) { buttonEvents(tag); });
    }
    pf::View *box =
        pf::add(view(), new pf::View(QRectF(10, seven ? 114 : 94, 300, 40)),
                {.background = pf::Color::pattern(pf::Image::named(QStringLiteral("seach_text")).qimage())});
    m_searchTextField = pf::add(box, new pf::TextField(QRectF(45, 5, 250, 30)),
                                {.background = pf::Color::clear(), .placeholder = QStringLiteral("搜索")});
    m_searchTextField->setDelegate(this);
    m_searchTextField->setReturnKeyType(pf::ReturnKeyType::Go);
    m_searchTextField->setClearButtonMode(pf::TextField::ClearButtonMode::WhileEditing);
    // The toolbar's done action only closes the keyboard; no search is run.
    m_searchTextField->setInputAccessoryView(KeyboardDoneToolbar::make([this] { view()->endEditing(true); }));

    m_mScrollView = pf::add(view(), new pf::ScrollView(QRectF(0, seven ? 164 : 144, width, m_mainHeight)),
                            {.background = pf::Color::clear()});
    m_mScrollView->setDelegate(this);
    m_mScrollView->setPagingEnabled(true);
    m_mScrollView->setShowsHorizontalScrollIndicator(false);
    m_mScrollView->setContentSize(QSizeF(kPageWidth * kPages, m_mainHeight));
    for (int tag = 1; tag <= kPages; ++tag) {
        // Each page is tagged with its number, so page(tag) finds it among the pager's children.
        auto *page = pf::add(m_mScrollView,
                             new pf::ScrollView(QRectF(kPageWidth * (tag - 1), 0, kPageWidth, m_mainHeight)),
                             {.tag = tag});
        page->setShowsVerticalScrollIndicator(false);
    }
    // The reload button sits at the pager's top and stays hidden until requestDidFinish shows it.
    m_reload = ReloadButton::add(view(), m_mScrollView->frame().top(), [this] { loadAgain(); });
    // The first page is selected at start, matching the pager's zero offset.
    m_mType = 1;
}

pf::Button *AreaNotiveViewController::categoryButton(int tag) const
{
    return m_barView ? dynamic_cast<pf::Button *>(m_barView->viewWithTag(tag)) : nullptr;
}

pf::ScrollView *AreaNotiveViewController::page(int tag) const
{
    // Tags outside 1 to kPages give null without a search.
    if (!m_mScrollView || tag < 1 || tag > kPages)
        return nullptr;
    for (pf::View *child : m_mScrollView->subviews())
        if (child->tag() == tag)
            return dynamic_cast<pf::ScrollView *>(child);
    return nullptr;
}

// Requests

void AreaNotiveViewController::loadNotifyCategory()
{
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/notifyCategory")), {}, kCategoryTag, Get);
}

void AreaNotiveViewController::loadNotifys(int categoryId, const QString &contact)
{
    // Without a stored user, the community id is sent empty.
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // Only the first page of up to 10 notices is asked for.
    const QString path =
        QStringLiteral("/1.0/notify?community_id=%1&category_id=%2&contact=%3&page=1&pagesize=10")
            .arg(api::pathValue(user ? user->community_id : QString()), QString::number(categoryId),
                 api::pathValue(contact));
    addRequestOperation(signRequestURL(path), {}, kNoticeTag, Get);
}

void AreaNotiveViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == kCategoryTag) {
        // The "全部" entry with oid 0 sits at index 0, so category k from the reply is index k, with
        // button k+1 and page k+1.
        m_categoryModels.clear();
        CategoryModel all;
        all.oid = QStringLiteral("0");
        all.name = QStringLiteral("全部");
        m_categoryModels.append(all);
        if (pf::Button *first = categoryButton(1))
            first->setTitle(all.name);
        int index = 0;
        for (const QJsonValue &value : data.value(QLatin1String("categorys")).toArray()) {
            const CategoryModel category = recordWithDataDict<CategoryModel>(value.toObject());
            m_categoryModels.append(category);
            if (pf::Button *button = categoryButton(index + 2))
                button->setTitle(category.name);
            ++index;
        }
        // Every category reply starts a fresh load of all notices without a contact filter.
        loadNotifys(0, QLatin1String(""));
    } else if (tag == kNoticeTag) {
        // Once a notice reply has come, the reload button stays hidden for good; requestDidFinish
        // checks this flag.
        m_noticesArrived = true;
        m_reload->setHidden(true);
        // Notices are appended; textFieldShouldReturn clears m_alls before asking again, so one
        // reply is not added twice.
        for (const QJsonValue &value : data.value(QLatin1String("notifies")).toArray())
            m_alls.append(recordWithDataDict<AreaNotifieModel>(value.toObject()));
        reloadData();
    }
}

void AreaNotiveViewController::requestDidFinish(int tag, RequestOutcome outcome)
{
    // The failure was said; where no notice has come yet the pages would stay empty without a way to
    // ask again.
    if ((tag == kCategoryTag || tag == kNoticeTag) && outcome != RequestOutcome::Reply && !m_noticesArrived)
        m_reload->setHidden(false);
}

void AreaNotiveViewController::loadAgain()
{
    // If the categories never came, they are asked for first, and their reply then asks for the
    // notices.
    if (m_categoryModels.isEmpty())
        loadNotifyCategory();
    else
        loadNotifys(0, QLatin1String(""));
}

// Pages

QString AreaNotiveViewController::iconNameFor(const QString &categoryName) const
{
    QString name;
    // Index 0, the "全部" entry, is skipped. When several categories share a name, the last one
    // wins.
    for (int k = 1; k < m_categoryModels.size(); ++k) {
        if (m_categoryModels.at(k).name == categoryName)
            name = QStringLiteral("area_icon%1").arg(k == 3 ? 2 : k);
    }
    return name;
}

pf::View *AreaNotiveViewController::getChildView(qreal y, const AreaNotifieModel &model) const
{
    // A card is 300 wide at x 10, leaving 10 points on each side of a 320 page.
    auto *card = new pf::View(QRectF(10, y, 300, 55));
    pf::setProps(card, {.background = pf::Color::whiteColor(),
                        .cornerRadius = 5,
                        .borderWidth = 1,
                        .borderColor = pf::Color::lightGray(),
                        .tag = kCardTag});
    card->setShadow({pf::Color::lightGray(), QPointF(1, 1), 1, 5});
    auto *icon = pf::add(card, new pf::ImageView(QRectF(5, 10, 35, 35)));
    const QString iconName = iconNameFor(model.categoryName);
    if (!iconName.isEmpty())
        icon->setImage(pf::Image::named(iconName));
    pf::add(card, new pf::Label(QRectF(45, 10, 100, 20), model.categoryName),
            {.background = pf::Color::clear(), .font = AppFont::small()});
    pf::add(card, new pf::Label(QRectF(45, 30, 120, 15), TimeCharge::longlongToDateTime(model.create_time)),
            {.background = pf::Color::clear(), .textColor = pf::Color::lightGray(), .font = AppFont::tiny()});
    auto *body = pf::add(card, new pf::Label(QRectF(5, 50, 290, 25), model.contact),
                         {.background = pf::Color::clear(), .font = AppFont::small()});
    body->setNumberOfLines(0);
    body->setWordWrap(true);
    // The body's height is fitted to 290 points of width, so the 25 given above is only a starting
    // value.
    const qreal height = body->sizeThatFits(QSizeF(290, 0)).height();
    body->setFrame(QRectF(5, 50, 290, height));
    // The card ends 5 points below the body: a body 40 high makes a card 95 high.
    card->setFrame(QRectF(10, y, 300, height + 55));
    return card;
}

void AreaNotiveViewController::reloadData()
{
    // Old cards are removed first, because nextCardTop reads the cards already on a page;
    // otherwise new cards would stack below them.
    for (int tag = 1; tag <= kPages; ++tag) {
        pf::ScrollView *list = page(tag);
        for (pf::View *card : cardsOf(list)) {
            card->removeFromSuperview();
            card->deleteLater();
        }
        list->setContentSize(QSizeF(kPageWidth, m_mainHeight));
    }
    // Each notice goes on page 1 and also on the page of the first category whose name matches its
    // categoryName; a notice with no matching category appears only on page 1.
    for (const AreaNotifieModel &notice : m_isSearch ? m_searchs : m_alls) {
        pf::ScrollView *all = page(1);
        all->addSubview(getChildView(nextCardTop(all), notice));
        for (int k = 1; k < m_categoryModels.size(); ++k) {
            if (m_categoryModels.at(k).name != notice.categoryName)
                continue;
            if (pf::ScrollView *own = page(k + 1))
                own->addSubview(getChildView(nextCardTop(own), notice));
            break;
        }
    }
    for (int tag = 1; tag <= kPages; ++tag) {
        pf::ScrollView *list = page(tag);
        const std::vector<pf::View *> cards = cardsOf(list);
        // A page's content ends 10 points below its last card, or is 10 high when it has none.
        list->setContentSize(QSizeF(kPageWidth, (cards.empty() ? 0 : cards.back()->frame().bottom()) + 10));
    }
}

void AreaNotiveViewController::selectPage(int page)
{
    m_mType = page;
    // The bar's image changes with the selected page; the pager is scrolled by the caller.
    m_barView->setBackgroundColor(barPattern(page));
}

void AreaNotiveViewController::buttonEvents(int tag)
{
    // Tapping the current page's button does nothing.
    if (tag == m_mType)
        return;
    selectPage(tag);
    pf::Animation::animate(
        0.5, [this, tag] { m_mScrollView->setContentOffset(QPointF(kPageWidth * (tag - 1), 0)); });
}

void AreaNotiveViewController::scrollViewDidEndDecelerating(pf::ScrollView *scrollView)
{
    // Only the outer pager's stops change the selected page, not the vertical scrolling inside a
    // page.
    if (scrollView != m_mScrollView)
        return;
    // The offset is truncated to a page number: an offset of 640 gives page 3.
    const int page = int(scrollView->contentOffset().x() / kPageWidth + 1);
    if (page != 0 && page != m_mType)
        selectPage(page);
}

bool AreaNotiveViewController::textFieldShouldReturn(pf::TextField *textField)
{
    view()->endEditing(true);
    const QString keyword = StringHelper::trim(textField->text());
    // A blank keyword leaves search mode and reloads all notices from the server; its reply
    // redraws the pages.
    if (keyword.isEmpty()) {
        m_isSearch = false;
        m_alls.clear();
        loadNotifys(0, QLatin1String(""));
        return true;
    }
    m_isSearch = true;
    m_searchs.clear();
    // The search runs only over notices already loaded, not on the server.
    for (const AreaNotifieModel &notice : m_alls)
        if (notice.hasKeyWord(keyword))
            m_searchs.append(notice);
    reloadData();
    return true;
}
