/*
 * Runs a community search screen with a text field, a search button and a table. Before any
 * search, the table lists the stored search history, which is loaded only when the screen is
 * opened from the recording page, or one placeholder row when there is none. After a search has
 * been sent, m_isHaveRequest switches the table to the server's results. Picking a result either
 * stores it in history (recording page) or announces it, then closes the stack. Picking a history
 * row stores it again and closes the stack.
 */
#include "app/account/SeachCommunityViewController.h"

#include "app/account/CommunityChoice.h"
#include "app/account/SearchCell.h"
#include "app/common/AppStyle.h"
#include "app/net/ApiSupport.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

SeachCommunityViewController::SeachCommunityViewController() = default;

SeachCommunityViewController::~SeachCommunityViewController()
{
    // Unhooks the table and the text field, if they still exist, so they no longer call into this
    // controller once it is gone.
    if (m_myTableView) {
        m_myTableView->setDataSource(nullptr);
        m_myTableView->setDelegate(nullptr);
    }
    if (m_textSearch)
        m_textSearch->setDelegate(nullptr);
}

void SeachCommunityViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The DAO must exist before the history fetch below. A fetch that yields no list leaves the
    // history empty, which gives the placeholder row.
    m_dao = std::make_unique<HomeDAO>();
    buildViews();
    m_isHaveRequest = false;
    m_arrSearchData.clear();
    if (strFromPage == community::kRecordingPage)
        m_arrSearchData = m_dao->fetchAllSearchData().value_or(QList<SearchSQLModel>());
    m_myTableView->reloadData();
}

void SeachCommunityViewController::buildViews()
{
    setTitle(QStringLiteral("小区搜索"), true);
    // The bar top is 64 from system version 7.0 on, and 44 below it.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;

    auto *box = pf::add(view(), new pf::ImageView(QRectF(10, top, 213, 40)),
                        {.background = pf::Color::clear(), .interaction = true});
    box->setImage(pf::Image::named(QStringLiteral("seach_text")));
    m_textSearch = pf::add(box, new pf::TextField(QRectF(45, 5, 211, 30)),
                           {.background = pf::Color::clear(),
                            .font = AppFont::small(),
                            .alignment = Qt::AlignLeft | Qt::AlignVCenter,
                            .placeholder = QStringLiteral("小区名、拼音首字母")});
    m_textSearch->setKeyboardType(pf::KeyboardType::Default);
    m_textSearch->setClearButtonMode(pf::TextField::ClearButtonMode::WhileEditing);
    m_textSearch->setReturnKeyType(pf::ReturnKeyType::Done);
    m_textSearch->setDelegate(this);

    m_btnSearch = pf::add(view(), new pf::Button(QRectF(228, top, 82, 43)),
                          {.background = pf::Color::clear(), .tag = 101});
    m_btnSearch->setTitle(QStringLiteral("搜索"));
    m_btnSearch->setImage(pf::Image::named(QStringLiteral("btn_selectComm")));
    m_btnSearch->setImage(pf::Image::named(QStringLiteral("btn_selectComm2")), pf::Control::Highlighted);
    m_btnSearch->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { search(); });
    // This image covers the button with the same frame and is shown while searching is disabled.
    // The box starts disabled because the field is empty.
    m_imageSearch = pf::add(view(), new pf::ImageView(QRectF(228, top, 82, 43)));
    m_imageSearch->setImage(pf::Image::named(QStringLiteral("btn_selectComm3")));
    setSearchEnabled(false);

    m_lblSearch =
        pf::add(view(), new pf::Label(QRectF(10, top + 40, 300, 40), QStringLiteral("最近搜索的小区 ：")),
                {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(14)});

    m_myTableView =
        pf::add(view(), new pf::TableView(QRectF(0, top + 80, 320, pf::Screen::bounds().height() - 114)),
                {.background = pf::Color::clear(), .borderWidth = 1, .borderColor = AppColor::listBorder()});
    m_myTableView->setRowHeight(44);
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);
}

void SeachCommunityViewController::setSearchEnabled(bool enabled)
{
    m_btnSearch->setEnabled(enabled);
    m_imageSearch->setHidden(enabled);
}

bool SeachCommunityViewController::textFieldShouldChangeCharacters(pf::TextField *textField, int location,
                                                                   int length, const QString &replacement)
{
    // Judges the text as it will be after the edit. For example, deleting the only character gives
    // empty text and disables the search.
    setSearchEnabled(!textField->textAfterChange(location, length, replacement).isEmpty());
    return true;
}

bool SeachCommunityViewController::textFieldShouldReturn(pf::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void SeachCommunityViewController::search()
{
    view()->endEditing(true);
    const QString text = m_textSearch->text();
    // The text is one query value: "&", "=", "#" or "+" in it can add or change no other item.
    const QString path = signRequestURL(QStringLiteral("/1.0/community/searchCommunity?search=") +
                                        api::pathValue(text.isNull() ? QString("") : text) +
                                        QStringLiteral("&page=&pagesize="));
    // A second tap while the search is on its way does nothing.
    if (!m_requests.send(kSearchTag, {.type = Get, .path = path},
                         [this](const QJsonObject &data) { reponseDatas(data, kSearchTag); }))
        return;
    // The flag is set only once a request was actually sent. The table keeps showing the old rows
    // until reponseDatas reloads it.
    m_isHaveRequest = true;
    pf::log("%@", path);
}

void SeachCommunityViewController::reponseDatas(const QJsonObject &data, int tag)
{
    // Replies for any other tag are ignored.
    if (tag != kSearchTag)
        return;
    pf::log("%@", data);
    // When the reply has no "communitys" array, the result is an empty array and the table shows
    // zero rows.
    m_arrSearch = data.value(QStringLiteral("communitys")).toArray();
    m_lblSearch->setHidden(true);
    // The history caption is hidden, and the table moves up and is resized to a screen-dependent
    // height.
    m_myTableView->setFrame(QRectF(0, 105, 320, pf::Screen::isTall() ? 444 : 356));
    m_myTableView->reloadData();
}

int SeachCommunityViewController::numberOfRowsInSection(pf::TableView *, int)
{
    if (m_isHaveRequest)
        return int(m_arrSearch.size());
    // An empty history still yields one row, for the placeholder text.
    return m_arrSearchData.isEmpty() ? 1 : int(m_arrSearchData.size());
}

pf::TableViewCell *SeachCommunityViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                       const pf::IndexPath &indexPath)
{
    // Reuses a queued SearchCell when there is one; otherwise creates a new one.
    auto *cell =
        dynamic_cast<SearchCell *>(tableView->dequeueReusableCellWithIdentifier(SearchCell::kIdentifier));
    if (!cell)
        cell = new SearchCell;
    QString name;
    if (m_isHaveRequest)
        name = pf::describe(m_arrSearch.at(indexPath.row).toObject().value(QStringLiteral("name")));
    else if (m_arrSearchData.isEmpty())
        name = kNoHistory;
    else
        name = m_arrSearchData.at(indexPath.row).strCommunityName;
    cell->setSearchName(name);
    return cell;
}

qreal SeachCommunityViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return 44;
}

void SeachCommunityViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // The bounds checks make a tap on the placeholder row do nothing, because row 0 is not below a
    // history size of 0.
    if (m_isHaveRequest) {
        if (indexPath.row < m_arrSearch.size())
            pickResult(m_arrSearch.at(indexPath.row).toObject());
    } else if (indexPath.row < m_arrSearchData.size()) {
        pickHistory(m_arrSearchData.at(indexPath.row));
    }
}

void SeachCommunityViewController::pickResult(const QJsonObject &result)
{
    m_searchModel = SearchModel::withResult(result);
    // When the result lists regions but the list is empty, nothing is stored and the screen stays
    // open. A result without a regions list goes on.
    if (m_searchModel.regions && m_searchModel.regions->isEmpty())
        return;
    if (strFromPage == community::kRecordingPage) {
        community::storeHandChoice(QString(""), QString(""), QString(""));
        // On the recording page the result goes into the search history, together with the address
        // built by the model.
        m_dao->insertSearchData(m_searchModel.oid, m_searchModel.name, m_searchModel.address());
    } else {
        community::announce(m_searchModel.oid, m_searchModel.name);
    }
    // Both branches end by closing the stack.
    community::closeStack(this);
}

void SeachCommunityViewController::pickHistory(const SearchSQLModel &row)
{
    m_sqlModel = row;
    community::storeHandChoice(QString(""), QString(""), QString(""));
    // A picked history row is written back into the history through the same insert as a fresh
    // result.
    m_dao->insertSearchData(row.strCommunityID, row.strCommunityName, row.strAddressName);
    community::closeStack(this);
}

void SeachCommunityViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
