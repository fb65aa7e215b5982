/*
 * Runs the address list for either kind. The `PagedOrderList` made in the constructor fetches each
 * page at `pagePath` and hands the reply to `pageArrived`, which appends the rows to `m_dataArray`
 * and reloads the table. Cells are built from the kind's `lines`. A delete goes out through
 * `deleteAddress`, and `deleteAnswered` removes the row by id once the server answers "ok" 1.
 * `kind()` is looked up from `fromType` on every call, so `fromType` needs its value before
 * `viewDidLoad`, which already reads the note.
 */
#include "app/propertyfee/PaymentAddressListViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/DictionaryAccessors.h"
#include "app/common/ISNull.h"
#include "app/common/PagedOrderList.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/PaymentAddressKind.h"
#include "app/shell/Hud.h"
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
    // An id sent as a number is printed with no decimals, so 42 gives "42". A missing id, or one
    // of any other type, gives the empty string.
    return id.isString() ? id.toString() : id.isDouble() ? QString::number(id.toDouble(), 'f', 0) : QString();
}

bool carriesId(const QJsonArray &rows)
{
    // Only the first row is checked. An empty array, or a first row without "id", counts as no
    // addresses even if later rows carry ids.
    return !rows.isEmpty() && rows.first().toObject().contains(QStringLiteral("id"));
}

// The row image of row `row` of `count`: "One", "Top", "Middle" or "Bottom" after `prefix`.
QString rowImage(const QString &prefix, int row, int count)
{
    // A single row gets the "One" image. With a count of 3, rows 0, 1 and 2 get "Top", "Middle"
    // and "Bottom".
    if (count == 1)
        return prefix + QStringLiteral("One");
    if (row == 0)
        return prefix + QStringLiteral("Top");
    if (row == count - 1)
        return prefix + QStringLiteral("Bottom");
    return prefix + QStringLiteral("Middle");
}

} // namespace

PaymentAddressListViewController::PaymentAddressListViewController()
{
    setPaging(new PagedOrderList(
        this,
        [this](int page, QObject *context, PagedOrderList::Arrived arrived, PagedOrderList::Failed failed) {
            if (!kind().listKey.isEmpty()) {
                requestPage(pagePath(page), kPageTag, context, std::move(arrived), std::move(failed));
                return;
            }
            // The reply is the list itself: it goes on under the empty key.
            BaseHttpClient::get(
                BaseHttpClient::getAuthUrl(pagePath(page), BaseHttpClient::Get), {}, context,
                [arrived](const QString &, const QJsonValue &reply) {
                    // Wraps the bare reply under the empty key, which is the `listKey` that
                    // `pageArrived` reads for this kind.
                    arrived(QJsonObject{{QString(), reply}});
                },
                [failed](const QString &, const pf::HttpError &error) {
                    // After hiding the HUD, `failed` tells the paging that this page did not come,
                    // so the next load-more asks for it again.
                    hud::hideLoadingWithErr(error.description, 1);
                    failed();
                });
        },
        [this](const QJsonObject &reply, bool) { pageArrived(reply); }));
}

const PaymentAddressKind &PaymentAddressListViewController::kind() const
{
    return PaymentAddressKind::of(fromType);
}

QString PaymentAddressListViewController::pagePath(int page) const
{
    // For page 1 of the property kind both placeholders are filled with nothing, giving
    // "page=&pagesize=". Every other page asks for ten rows, so page 2 of parking gives
    // "page=2&pagesize=10".
    if (page == 1 && kind().wholeFirstPage)
        return kind().pagePath.arg(QString(), QString());
    return kind().pagePath.arg(page).arg(10);
}

void PaymentAddressListViewController::viewDidLoad()
{
    // On systems from 7.0 the content starts at 64 points instead of 44, so the edit button moves
    // down from 8 to 28 and the table top moves from 44 to 64.
    const bool seven = pf::Screen::systemVersionNumber() >= 7.0f;
    const pf::Image normal = pf::Image::named(QStringLiteral("ecp888_right_btn"));
    m_editButton = new pf::Button(QRectF(QPointF(260, seven ? 28 : 8), normal.size() * 1.3));
    m_editButton->setBackgroundImage(normal);
    const pf::Image chosen = pf::Image::named(QStringLiteral("ecp888_right_btns"));
    m_editButton->setBackgroundImage(chosen, pf::Button::Highlighted);
    m_editButton->setBackgroundImage(chosen, pf::Button::Selected);
    // The button's selected state doubles as the table's editing flag, which `buttonPressed`
    // flips.
    m_editButton->setTag(0);
    m_editButton->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonPressed(); });
    view()->addSubview(m_editButton);

    const qreal top = seven ? 64 : 44;
    const qreal height = view()->frame().height();
    pf::TableView *table = tv();
    // The table runs from below the bar down to the top of the 90-point footer.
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
    auto *note = pf::add(footer, new pf::Label(QRectF(15, 35, 300, 40), kind().note),
                         {.background = pf::Color::clear(), .font = pf::Font::systemFont(11)});
    note->setNumberOfLines(2);

    ListViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(QStringLiteral("缴费地址"), true);
    // The table and footer were added after the button, so without this they would sit above it.
    view()->bringSubviewToFront(m_editButton);
    // A reload already under way is not started a second time.
    if (!isReloading())
        reloadTableViewDataSource();
}

void PaymentAddressListViewController::refreshTable()
{
    // The rows are dropped before the new first page is asked for, so the table stays empty until
    // that page arrives.
    m_dataArray = QJsonArray();
    paging()->start();
    tv()->reloadData();
    doneLoadingTableViewData();
}

void PaymentAddressListViewController::loadMoreDataToTable()
{
    paging()->loadMoreDataToTable();
    doneLoadingTableViewData();
}

void PaymentAddressListViewController::pageArrived(const QJsonObject &reply)
{
    const QJsonValue rows = reply.value(kind().listKey);
    // A null list, or one whose first row has no id, shows the empty message. The rows already
    // shown stay and nothing is appended.
    if (ISNull::isNilOfSender(rows) || !carriesId(rows.toArray())) {
        const QString empty = QStringLiteral("无缴费地址");
        if (kind().emptyLook == PaymentAddressKind::EmptyLook::Error)
            hud::showErrMsg(empty, 1);
        else
            hud::showSucMsg(empty, 1);
        return;
    }
    for (const QJsonValue &row : rows.toArray())
        m_dataArray.append(row);
    tv()->reloadData();
    placeFooter();
}

int PaymentAddressListViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_dataArray.size());
}

pf::TableViewCell *PaymentAddressListViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                           const pf::IndexPath &indexPath)
{
    const PaymentAddressKind &rows = kind();
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // Labels are made only when a new cell is created, one per kind line, and found again by tag
    // on reuse.
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kCellIdentifier);
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(pf::Color::clear());
        auto *image =
            pf::add(cell->contentView(), new pf::ImageView(QRectF(10, 5, 300, 76)), {.tag = kImageTag});
        for (const PaymentAddressKind::Line &line : rows.lines) {
            pf::add(image, new pf::Label(QRectF(15, line.y, 250, 20)),
                    {.background = pf::Color::clear(),
                     .textColor = line.grey ? pf::Color::gray() : pf::Color::black(),
                     .font = pf::Font::systemFont(rows.fontSize),
                     .tag = line.tag});
        }
    }
    const QJsonObject entry = m_dataArray.at(indexPath.row).toObject();
    auto *image = static_cast<pf::ImageView *>(cell->contentView()->viewWithTag(kImageTag));
    // The image is set on every call because a reused cell may still carry a selected image or the
    // image of another position.
    image->setImage(
        pf::Image::named(rowImage(QStringLiteral("unSelected"), indexPath.row, int(m_dataArray.size()))));
    for (const PaymentAddressKind::Line &line : rows.lines)
        static_cast<pf::Label *>(image->viewWithTag(line.tag))->setText(line.text(entry));
    return cell;
}

qreal PaymentAddressListViewController::heightForRowAtIndexPath(pf::TableView *,
                                                                const pf::IndexPath &indexPath)
{
    // The last row is 90 high and the others 75, so a single-row list has one 90-point row.
    return indexPath.row == int(m_dataArray.size()) - 1 ? 90 : 75;
}

void PaymentAddressListViewController::didSelectRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    // Only a visible cell gets the selected image. A later reload draws it unselected again.
    if (pf::TableViewCell *cell = tableView->cellForRowAtIndexPath(indexPath)) {
        if (auto *image = dynamic_cast<pf::ImageView *>(cell->contentView()->viewWithTag(kImageTag)))
            image->setImage(pf::Image::named(
                rowImage(QStringLiteral("selected"), indexPath.row, int(m_dataArray.size()))));
    }
    // The list stays open when there is no delegate or when the delegate returns false.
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
    // Only the id is kept. The row is looked up again by this id when the answer arrives, because
    // rows may have moved by then.
    const QString id = idOf(m_dataArray.at(indexPath.row).toObject());
    hud::showLoading(QStringLiteral(""));
    deleteAddress(id);
}

void PaymentAddressListViewController::deleteAddress(const QString &id)
{
    // The id goes through `api::pathValue` before it fills "%1".
    const QString path = kind().deletePath.arg(api::pathValue(id));
    BaseHttpClient::httpType(
        BaseHttpClient::Delete, path, {}, this,
        [this, id](const QString &, const QJsonObject &reply) { deleteAnswered(reply, id); },
        [](const QString &, const pf::HttpError &error) {
            // The error shows first, and then the loading HUD is hidden with the same text.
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
    // Any "ok" other than 1, including a missing one, counts as a failure, and the row stays.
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
            placeFooter();
            // Only the first row with that id is removed.
            break;
        }
    }
}

void PaymentAddressListViewController::buttonPressed()
{
    // The first press enters editing and selects the button. The next press leaves editing and
    // deselects it.
    const bool editing = !m_editButton->isSelected();
    tv()->setEditing(editing, true);
    m_editButton->setSelected(editing);
}
