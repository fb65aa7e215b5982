#include "app/propertyfee/PaymentAddressListViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/DictionaryAccessors.h"
#include "app/common/ISNull.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/records/AddressListModel.h"
#include "app/propertyfee/records/ParkingAddressModel.h"
#include "app/propertyfee/records/RegionNames.h"
#include "app/shell/Hud.h"
#include "app/shell/TaggedRequest.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

namespace {

const QString kCellIdentifier = QStringLiteral("PayMentListCell");

QString idOf(const QJsonObject &row)
{
    const QJsonValue id = row.value(QStringLiteral("id"));
    return id.isString() ? id.toString() : id.isDouble() ? QString::number(id.toDouble(), 'f', 0) : QString();
}

bool carriesId(const QJsonArray &rows)
{
    return !rows.isEmpty() && rows.first().toObject().contains(QStringLiteral("id"));
}

} // namespace

PaymentAddressListViewController::PaymentAddressListViewController()
{
    setTv(new pf::TableView);
}

PaymentAddressListViewController::~PaymentAddressListViewController()
{
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

void PaymentAddressListViewController::viewDidLoad()
{
    const bool seven = pf::Screen::systemVersionNumber() >= 7.0f;
    const pf::Image normal = pf::Image::named(QStringLiteral("ecp888_right_btn"));
    m_editButton = new pf::Button(QRectF(QPointF(260, seven ? 28 : 8), normal.size() * 1.3));
    m_editButton->setBackgroundImage(normal);
    const pf::Image chosen = pf::Image::named(QStringLiteral("ecp888_right_btns"));
    m_editButton->setBackgroundImage(chosen, pf::Button::Highlighted);
    m_editButton->setBackgroundImage(chosen, pf::Button::Selected);
    m_editButton->setTag(0);
    m_editButton->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonPressed(); });
    view()->addSubview(m_editButton);

    const qreal top = seven ? 64 : 44;
    const qreal height = view()->frame().height();
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, top, 320, height - 90 - top));
    table->setBackgroundColor(pf::Color::clear());
    table->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);

    auto *footer =
        pf::add(view(), new pf::View(QRectF(0, height - 90, 320, 90)), {.background = pf::Color::clear()});
    const pf::Image tips = pf::Image::named(QStringLiteral("tipsBg"));
    auto *tipsView = pf::add(footer, new pf::ImageView(QRectF(QPointF(10, 5), tips.size())));
    tipsView->setImage(tips);
    pf::add(tipsView, new pf::Label(QRectF(35, 5, 100, 20), QStringLiteral("温馨提示 :")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(16)});
    auto *note =
        pf::add(footer,
                new pf::Label(QRectF(15, 35, 300, 40),
                              fromType == 0
                                  ? QStringLiteral("温馨提示 : 你的停车卡续期将在一天内生效。"
                                                   "如生效后不能正常使用，请持停车卡到小区管理处处理。")
                                  : QStringLiteral("温馨提示 : 在缴费地址区区域横向滑动或点击右上角删除按钮，"
                                                   "可以删除地址。")),
                {.background = pf::Color::clear(), .font = pf::Font::systemFont(11)});
    note->setNumberOfLines(2);

    ListViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(QStringLiteral("缴费地址"), true);
    view()->bringSubviewToFront(m_editButton);
    m_pageindex = 1;
    if (!isReloading()) {
        ListViewController::reloadTableViewDataSource();
        pf::Scheduler::shared().after(0.5, this, [this] { refreshTable(); });
    }
}

void PaymentAddressListViewController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    pf::Scheduler::shared().after(0.5, this, [this] { refreshTable(); });
}

void PaymentAddressListViewController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    pf::Scheduler::shared().after(0.5, this, [this] { loadMoreDataToTable(); });
}

void PaymentAddressListViewController::refreshTable()
{
    m_dataArray = QJsonArray();
    m_pageindex = 1;
    delete m_pages.data();
    m_pages = new QObject(this);
    if (fromType == 0)
        askPage(QStringLiteral("1"), QStringLiteral("10"));
    else
        askPage(QStringLiteral(""), QStringLiteral(""));
    tv()->reloadData();
    doneLoadingTableViewData();
}

void PaymentAddressListViewController::loadMoreDataToTable()
{
    ++m_pageindex;
    if (!m_pages)
        m_pages = new QObject(this);
    askPage(QString::number(m_pageindex), QStringLiteral("10"));
    doneLoadingTableViewData();
}

void PaymentAddressListViewController::askPage(const QString &page, const QString &size)
{
    if (fromType == 1) {
        sendTaggedRequest(QStringLiteral("/1.0/propertyAddress?v=2&page=%1&pagesize=%2").arg(page, size), {},
                          kPageTag, BaseHttpClient::Get, m_pages.data(),
                          [this](const QJsonObject &data, int tag) { reponseDatas(data, tag); });
        return;
    }
    const QString path = QStringLiteral("/1.0/parkingAddress?page=%1&pagesize=%2").arg(page, size);
    BaseHttpClient::get(
        BaseHttpClient::getAuthUrl(path, BaseHttpClient::Get), {}, m_pages.data(),
        [this](const QString &, const QJsonValue &reply) {
            if (!ISNull::isNilOfSender(reply) && carriesId(reply.toArray()))
                appendRows(reply.toArray());
            else
                hud::showSucMsg(QStringLiteral("无缴费地址"), 1);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1); });
}

void PaymentAddressListViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag != kPageTag)
        return;
    const QJsonArray rows = data.value(QStringLiteral("addressList")).toArray();
    if (carriesId(rows))
        appendRows(rows);
    else
        hud::showErrMsg(QStringLiteral("无缴费地址"), 1);
}

void PaymentAddressListViewController::appendRows(const QJsonArray &rows)
{
    for (const QJsonValue &row : rows)
        m_dataArray.append(row);
    tv()->reloadData();
    // The load-more footer moves below the new rows.
    ListViewController::scrollViewDidScroll(tv());
}

int PaymentAddressListViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_dataArray.size());
}

QString PaymentAddressListViewController::rowImage(const QString &prefix, int row, int count)
{
    if (count == 1)
        return prefix + QStringLiteral("One");
    if (row == 0)
        return prefix + QStringLiteral("Top");
    if (row == count - 1)
        return prefix + QStringLiteral("Bottom");
    return prefix + QStringLiteral("Middle");
}

pf::TableViewCell *PaymentAddressListViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                           const pf::IndexPath &indexPath)
{
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kCellIdentifier);
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(pf::Color::clear());
        auto *image =
            pf::add(cell->contentView(), new pf::ImageView(QRectF(10, 5, 300, 76)), {.tag = kImageTag});
        const bool parking = fromType == 0;
        const QList<std::tuple<int, qreal, bool>> labels =
            parking ? QList<std::tuple<int, qreal, bool>>{{1, 5, false},
                                                          {2, 20, false},
                                                          {4, 35, true},
                                                          {3, 50, true}}
                    : QList<std::tuple<int, qreal, bool>>{{1, 5, false}, {2, 25, false}, {3, 45, true}};
        for (const auto &[tag, y, grey] : labels) {
            pf::add(image, new pf::Label(QRectF(15, y, 250, 20)),
                    {.background = pf::Color::clear(),
                     .textColor = grey ? pf::Color::gray() : pf::Color::black(),
                     .font = pf::Font::systemFont(parking ? 13 : 14),
                     .tag = tag});
        }
    }
    fillCell(cell, indexPath.row);
    return cell;
}

void PaymentAddressListViewController::fillCell(pf::TableViewCell *cell, int row)
{
    const QJsonObject entry = m_dataArray.at(row).toObject();
    auto *image = static_cast<pf::ImageView *>(cell->contentView()->viewWithTag(kImageTag));
    image->setImage(pf::Image::named(rowImage(QStringLiteral("unSelected"), row, int(m_dataArray.size()))));
    auto label = [image](int tag) { return static_cast<pf::Label *>(image->viewWithTag(tag)); };
    if (fromType == 0) {
        const auto parking = recordWithDataDict<ParkingAddressModel>(entry);
        label(1)->setText(QStringLiteral("小区 : ") + parking.communityName);
        label(2)->setText(QStringLiteral("房间 : ") + parking.buildName + parking.room);
        label(4)->setText(parking.car_number);
    } else {
        const auto address = recordWithDataDict<AddressListModel>(entry);
        label(1)->setText(QStringLiteral("小区 : ") + address.communityName);
        label(2)->setText(QStringLiteral("房间 : ") + address.build + address.room);
    }
    label(3)->setText(regionNames(entry));
}

qreal PaymentAddressListViewController::heightForRowAtIndexPath(pf::TableView *,
                                                                const pf::IndexPath &indexPath)
{
    return indexPath.row == int(m_dataArray.size()) - 1 ? 90 : 75;
}

void PaymentAddressListViewController::didSelectRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    if (pf::TableViewCell *cell = tableView->cellForRowAtIndexPath(indexPath)) {
        if (auto *image = dynamic_cast<pf::ImageView *>(cell->contentView()->viewWithTag(kImageTag)))
            image->setImage(pf::Image::named(
                rowImage(QStringLiteral("selected"), indexPath.row, int(m_dataArray.size()))));
    }
    if (m_delegate && m_delegate->selectedParkingAddressCell(m_dataArray.at(indexPath.row).toObject()))
        pf::Scheduler::shared().after(0.5, this, [this] { backPressed(nullptr); });
}

QString
PaymentAddressListViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(pf::TableView *,
                                                                                    const pf::IndexPath &)
{
    return QStringLiteral("删除");
}

void PaymentAddressListViewController::commitEditingStyle(pf::TableView *,
                                                          pf::TableViewCell::EditingStyle style,
                                                          const pf::IndexPath &indexPath)
{
    if (style != pf::TableViewCell::EditingStyle::Delete || indexPath.row >= m_dataArray.size())
        return;
    const QString id = idOf(m_dataArray.at(indexPath.row).toObject());
    hud::showLoading(QStringLiteral(""));
    deleteAddress(id);
}

void PaymentAddressListViewController::deleteAddress(const QString &id)
{
    // The parking resource takes the id as its last path segment, as the property one does.
    const QString path = fromType == 0
                             ? QStringLiteral("/1.0/parkingAddress/") + api::pathValue(id)
                             : QStringLiteral("/1.0/propertyAddress/%1?v=2").arg(api::pathValue(id));
    BaseHttpClient::httpType(
        BaseHttpClient::Delete, path, {}, this,
        [this, id](const QString &, const QJsonObject &reply) { deleteAnswered(reply, id); },
        [](const QString &, const pf::HttpError &error) {
            hud::showErrMsg(error.description, 2);
            hud::hideLoadingWithErr(error.description, 1);
        });
}

void PaymentAddressListViewController::deleteAnswered(const QJsonObject &reply, const QString &id)
{
    if (ISNull::isNilOfSender(reply)) {
        hud::showNetworkError();
        return;
    }
    const QJsonValue ok = reply.value(QStringLiteral("ok"));
    if (integerValue(ok) != 1) {
        hud::showErrMsg(QStringLiteral("删除失败"), 1);
        return;
    }
    hud::showSucMsg(QStringLiteral("删除成功"), 1);
    // The row of that id, wherever a refresh or another delete has moved it since.
    for (qsizetype row = 0; row < m_dataArray.size(); ++row) {
        if (idOf(m_dataArray.at(row).toObject()) == id) {
            m_dataArray.removeAt(row);
            tv()->deleteRowsAtIndexPaths({pf::IndexPath::forRow(int(row), 0)},
                                         pf::TableView::RowAnimation::Automatic);
            break;
        }
    }
}

void PaymentAddressListViewController::buttonPressed()
{
    const bool editing = !m_editButton->isSelected();
    tv()->setEditing(editing, true);
    m_editButton->setSelected(editing);
}

void PaymentAddressListViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    ListViewController::scrollViewDidScroll(scrollView);
}

void PaymentAddressListViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}

void PaymentAddressListViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
