/*
 * Builds the dimmed panel and its three tables once, then switches between them.
 * tableViewWithOption picks which tables show and animates the white content area's height between
 * 0 and kContentHeight. The table callbacks read the shipped lists, the district list and the
 * community lists. Choosing a district only reloads the community column through communityList;
 * only a radius, category or community row reaches the delegate.
 */
#include "app/merchants/nearby/MenuTable.h"

#include "app/common/AppStyle.h"
#include "app/merchants/nearby/RadiusText.h"
#include "app/merchants/nearby/SurroundingDatabase.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/net/LMSurroundAPI.h"
#include "app/shell/Hud.h"
#include "app/views/SelectedBgView.h"
#include "app/views/UILabelResizeFrame.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <QFile>
#include <QJsonDocument>

namespace {

const QString kMenuCellId = QStringLiteral("cellID");

// The shipped list is read from the bundle as one JSON array; a missing file, or content that is
// not an array, gives an empty list and so an empty table.
QJsonArray menuShippedList(const QString &name)
{
    QFile file(pf::Bundle::pathForResource(name, QStringLiteral("json")));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
}

QString menuText(const QJsonObject &row, const char *key)
{
    return replyrecord::text(row.value(QLatin1String(key)));
}

// Every menu table has 35-point rows and a clear background; tables with separators go through
// tableViewRemoveExcessLine and get zero separator insets on system 7.0 and later, while the
// others show no separators.
pf::TableView *makeMenuTable(const QRectF &frame, bool separators)
{
    auto *table = new pf::TableView(frame);
    table->setBackgroundColor(pf::Color::clear());
    table->setRowHeight(35);
    if (separators) {
        UITableViewRemoveExcessLine::tableViewRemoveExcessLine(table);
        if (pf::Screen::systemVersionNumber() >= 7.0f)
            table->setSeparatorInset({});
    } else {
        table->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    }
    return table;
}

} // namespace

MenuTable::MenuTable(const QRectF &frame) : View(frame)
{
    prepareLayout();
    // The lists load after the layout because fillData reloads the global table, which must exist
    // by then.
    fillData();
    setHidden(true);
}

void MenuTable::prepareLayout()
{
    auto *bg = new pf::View(bounds());
    bg->setBackgroundColor(pf::Color::rgba(0, 0, 0, 0.6f));
    bg->addTapAction([this] { hide(); });
    addSubview(bg);
    m_contentView = new pf::View(QRectF(0, 0, 320, kContentHeight));
    m_contentView->setBackgroundColor(pf::Color::whiteColor());
    m_contentView->setClipsToBounds(true);
    addSubview(m_contentView);
    m_globalTable = makeMenuTable(m_contentView->bounds(), true);
    // The district column is 106 points wide and the community column takes the remaining 214 of
    // the 320-point content; both lie under the full-width global table.
    m_areaTable = makeMenuTable(QRectF(0, 0, 106, kContentHeight), false);
    m_communityTable = makeMenuTable(QRectF(106, 0, 214, kContentHeight), true);
    for (pf::TableView *table : {m_globalTable, m_areaTable, m_communityTable}) {
        table->setDataSource(this);
        table->setDelegate(this);
        m_contentView->addSubview(table);
    }
}

void MenuTable::fillData()
{
    m_categoryArray = menuShippedList(QStringLiteral("Industry"));
    m_distanceArray = menuShippedList(QStringLiteral("SurroundingRadius"));
    m_globalTable->reloadData();
}

void MenuTable::loadCommunityInfomationOfDistrict(const QString &provinceid, const QString &cityid)
{
    m_provinceid = provinceid;
    m_cityid = cityid;
    m_districtArray =
        SurroundingDatabase::shareSurroundingDB().selectDistrictWithProvinceid(provinceid, cityid);
    // The "全部" row carries district id "0", which communityList reads as the whole city.
    m_districtArray.insert(0, QJsonObject{{"districtid", "0"}, {"districtname", "全部"}});
    m_areaTable->reloadData();
}

void MenuTable::setContentHeight(qreal height)
{
    QRectF frame = m_contentView->frame();
    frame.setHeight(height);
    m_contentView->setFrame(frame);
}

void MenuTable::tableViewWithOption(int option, bool animation)
{
    m_selectedOption = option;
    // Option 2 shows the district and community columns; any other option shows the single global
    // table, reloaded so its rows match the new option.
    if (option != 2) {
        m_globalTable->setHidden(false);
        m_globalTable->reloadData();
        m_areaTable->setHidden(true);
        m_communityTable->setHidden(true);
    } else {
        m_globalTable->setHidden(true);
        m_areaTable->setHidden(false);
        m_communityTable->setHidden(false);
        if (!m_districtid.isEmpty())
            remeberCurrentDistrict();
        // Communities are fetched or refiltered only when the panel was closed or the column is
        // empty, so switching options on an open panel keeps the current column.
        if (!m_openContentView || m_communityArray.isEmpty())
            communityList();
    }
    // A panel that is already open and is asked to open again only switches tables. The height
    // animation runs for a first open (from 0 up) or for a close (down to 0, then hidden).
    if (m_openContentView && animation)
        return;
    if (animation)
        setContentHeight(0);
    QPointer<MenuTable> alive(this);
    pf::Animation::animate(
        kAnimationSeconds,
        [this, animation] {
            if (animation)
                setHidden(false);
            setContentHeight(animation ? kContentHeight : 0);
        },
        [alive, animation](bool) {
            if (!alive)
                return;
            if (!animation)
                alive->setHidden(true);
            alive->m_openContentView = animation;
        });
}

void MenuTable::hide()
{
    // On an open panel this call only reselects the current tables and returns early; the panel is
    // then shrunk here, and the delegate is told once it has hidden.
    tableViewWithOption(m_selectedOption, true);
    QPointer<MenuTable> alive(this);
    pf::Animation::animate(
        kAnimationSeconds, [this] { setContentHeight(0); },
        [alive](bool) {
            if (!alive)
                return;
            alive->setHidden(true);
            alive->m_openContentView = false;
            if (alive->m_delegate)
                alive->m_delegate->didHide();
        });
}

void MenuTable::selectRow(pf::TableView *table, const QJsonArray &rows, const char *key, const QString &value)
{
    // Only the first matching row is selected, scrolled to the top without animation; no match
    // leaves the table's selection as it was.
    for (int row = 0; row < rows.size(); ++row) {
        if (menuText(rows.at(row).toObject(), key) == value) {
            table->selectRowAtIndexPath({0, row}, false, pf::TableView::ScrollPosition::Top);
            return;
        }
    }
}

void MenuTable::remeberCurrentDistrict()
{
    selectRow(m_areaTable, m_districtArray, "districtid", m_districtid);
}

void MenuTable::rememberCommunity()
{
    selectRow(m_communityTable, m_communityArray, "bid", m_bid);
}

void MenuTable::communityList(const QString &district)
{
    // A blank or whitespace-only argument falls back to the current district, so communityList()
    // reloads the district the tab set.
    QString chosen = m_districtid;
    if (!district.trimmed().isEmpty())
        chosen = district;
    if (!m_allCommunityArray.isEmpty()) {
        // Example: with 30 cached city rows of which 4 have districtid "12", district "12" shows
        // those 4 and district "0" shows all 30.
        if (chosen == u"0") {
            m_communityArray = m_allCommunityArray;
        } else {
            m_communityArray = {};
            for (const QJsonValue &row : m_allCommunityArray) {
                if (menuText(row.toObject(), "districtid") == chosen)
                    m_communityArray.append(row);
            }
        }
        m_communityTable->reloadData();
        rememberCommunity();
        return;
    }
    // Without a city there is nothing to ask for.
    if (m_cityid.trimmed().isEmpty() || chosen.isEmpty())
        return;
    hud::showLoading(QStringLiteral("正在加载数据..."));
    // The reply replaces the column even when it is empty, but becomes the city-wide cache only
    // when it is non-empty and was asked for district "0". After that, each district is filtered
    // locally without a request.
    LMSurroundAPI::surroundingGetListWithCityid(
        m_cityid, chosen, this,
        [this, chosen](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            const QJsonArray list = reply.value(QLatin1String("communitylist")).toArray();
            m_communityArray = list;
            if (!list.isEmpty() && chosen == u"0")
                m_allCommunityArray = list;
            m_communityTable->reloadData();
            rememberCommunity();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

int MenuTable::numberOfRowsInSection(pf::TableView *tableView, int)
{
    // The global table counts radii for option 1 and categories otherwise.
    if (tableView == m_globalTable)
        return int(m_selectedOption == 1 ? m_distanceArray.size() : m_categoryArray.size());
    if (tableView == m_areaTable)
        return int(m_districtArray.size());
    return int(m_communityArray.size());
}

pf::TableViewCell *MenuTable::cellForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kMenuCellId);
    if (!cell)
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kMenuCellId);
    pf::Label *label = cell->textLabel();
    label->setFont(pf::Font::systemFont(17));
    label->setTextAlignment(Qt::AlignCenter);
    // A row's text turns the brand colour when it is the current choice; district rows are never
    // coloured and show their choice through row selection instead.
    bool highlighted = false;
    if (tableView == m_areaTable) {
        const QJsonObject row = m_districtArray.at(indexPath.row).toObject();
        cell->setBackgroundColor(pf::Color::rgb255(235, 235, 235));
        auto *selected = new pf::View;
        selected->setBackgroundColor(pf::Color::whiteColor());
        cell->setSelectedBackgroundView(selected);
        label->setText(menuText(row, "districtname"));
    } else {
        cell->setBackgroundColor(pf::Color::whiteColor());
        cell->setSelectedBackgroundView(new SelectedBgView);
        if (tableView == m_communityTable) {
            const QJsonObject row = m_communityArray.at(indexPath.row).toObject();
            label->setText(menuText(row, "name"));
            highlighted = menuText(row, "bid") == m_bid;
        } else if (m_selectedOption == 3) {
            const QJsonObject row = m_categoryArray.at(indexPath.row).toObject();
            label->setText(menuText(row, "name"));
            highlighted = menuText(row, "id") == m_categoryid;
        } else {
            const QJsonObject row = m_distanceArray.at(indexPath.row).toObject();
            label->setText(radiustext::text(menuText(row, "radius")));
            highlighted = menuText(row, "radiusid") == m_radiusid;
        }
    }
    label->setTextColor(highlighted ? AppColor::brand() : pf::Color::black());
    return cell;
}

void MenuTable::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    if (tableView == m_globalTable) {
        if (m_selectedOption == 1) {
            m_radius = m_distanceArray.at(indexPath.row).toObject();
            if (m_delegate)
                m_delegate->didSelectRadius(m_radius);
        } else {
            m_category = m_categoryArray.at(indexPath.row).toObject();
            if (m_delegate)
                m_delegate->didSelectCategory(m_category);
        }
        return;
    }
    if (tableView == m_areaTable) {
        // A chosen district is kept as provisional and only reloads the community column; the
        // delegate hears nothing yet.
        m_tempDistrictid = menuText(m_districtArray.at(indexPath.row).toObject(), "districtid");
        communityList(m_tempDistrictid);
        return;
    }
    // Choosing a community commits the provisional district, whatever the last district tap or
    // setTempDistrictid left there, and reports both.
    m_districtid = m_tempDistrictid;
    if (m_delegate)
        m_delegate->didSelectCommunity(m_communityArray.at(indexPath.row).toObject(), m_districtid);
}
