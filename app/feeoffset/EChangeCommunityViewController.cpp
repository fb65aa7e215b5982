/*
 * Lists the resident's offset addresses, lets the opener receive one of them, and deletes
 * addresses through the server. viewDidLoad asks for one page of ten. reponseDatas builds the
 * table and edit button on the first non-empty reply and appends the parsed models. Tapping a row
 * hands that row's fields to the delegate and pops the screen. The edit button toggles the table's
 * editing mode. A committed delete sends a request, and removeAddress drops the row only once the
 * reply carries ok equal to 1. Going back with no addresses left tells the delegate to show its
 * no-address view.
 */
#include "app/feeoffset/EChangeCommunityViewController.h"

#include "app/feeoffset/EChangeCommunityCell.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "app/shell/Hud.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

// Detaches the table's data source and delegate from this controller before it goes, so the table
// keeps no pointers to it; m_tableView is a QPointer and is null if the table is already gone.
EChangeCommunityViewController::~EChangeCommunityViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

EChangeCommunityDeleGate *EChangeCommunityViewController::EDelegate() const
{
    // The delegate is stored as a raw pointer, so it is returned only while the QObject tracked by
    // m_delegateObject is alive; a delegate that is not a QObject leaves that pointer null and is
    // never returned.
    return m_delegateObject ? m_delegate : nullptr;
}

void EChangeCommunityViewController::setEDelegate(EChangeCommunityDeleGate *delegate)
{
    m_delegate = delegate;
    // The dynamic_cast gives the QPointer an object to watch; a null delegate gives a null
    // QObject.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

void EChangeCommunityViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    loadDefaultData();
    // v=2, is_activity=1, page 1, pagesize 10; no other page is requested.
    getTheEReduceAddressListWithV(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("10"));
}

void EChangeCommunityViewController::loadDefaultData()
{
    m_dataArray.clear();
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(QStringLiteral("设置冲抵地址"), true);
}

void EChangeCommunityViewController::getTheEReduceAddressListWithV(const QString &v,
                                                                   const QString &isActivity,
                                                                   const QString &page,
                                                                   const QString &pageSize)
{
    // Each argument passes through api::pathValue before it goes into the query string.
    const QString path = QStringLiteral("/1.0/propertyAddress?v=%1&is_activity=%2&page=%3&pagesize=%4")
                             .arg(api::pathValue(v), api::pathValue(isActivity), api::pathValue(page),
                                  api::pathValue(pageSize));
    // The reply comes back through reponseDatas under kListTag.
    addRequestOperation(signRequestURL(path), {}, kListTag, Get);
}

void EChangeCommunityViewController::reponseDatas(const QJsonObject &data, int tag)
{
    // Replies for any other tag are ignored.
    if (tag != kListTag)
        return;
    const QJsonArray list = data.value(QStringLiteral("addressList")).toArray();
    // A missing or empty addressList leaves the screen with no table and no edit button.
    if (list.isEmpty())
        return;
    // The table is built only once; later replies append to m_dataArray instead of replacing it.
    if (!m_tableView)
        creatTheAddressListView();
    for (const QJsonValue &entry : list)
        m_dataArray.append(EChangeCommunityModel::fromReply(entry.toObject()));
    m_tableView->reloadData();
}

void EChangeCommunityViewController::creatTheAddressListView()
{
    const QRectF screen = pf::Screen::bounds();
    const qreal top = PlanTexts::top();
    // The table starts at PlanTexts::top() and is the screen height minus 64 tall; on a 568-point
    // screen it is 504 high.
    auto *table =
        new pf::TableView(QRectF(0, top, screen.width(), screen.height() - 64), pf::TableView::Style::Plain);
    table->setRowHeight(90);
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    m_tableView = table;

    auto *edit = new pf::Button(QRectF(0, 0, 52, 32));
    edit->setImage(pf::Image::named(QStringLiteral("ecp888_right_btn@2x")));
    edit->setImage(pf::Image::named(QStringLiteral("ecp888_right_btns@2x")), pf::Button::Selected);
    // The button is centred 30 points from the right edge and half a bar height above top, with 44
    // as the bar height when there is no bar image; with top 64 and no image, its centre y is 42.
    const qreal barHeight = topBarImageView() ? topBarImageView()->frame().height() : 44;
    edit->setCenter(QPointF(screen.width() - 30, top - barHeight / 2));
    edit->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { deleteOneOfTheAddress(); });
    view()->addSubview(edit);
    m_deleButton = edit;
}

void EChangeCommunityViewController::deleteOneOfTheAddress()
{
    if (!m_deleButton || !m_tableView)
        return;
    // The selected state doubles as the editing flag: the first tap enters editing and shows the
    // selected image, and the second tap leaves editing.
    m_deleButton->setSelected(!m_deleButton->isSelected());
    m_tableView->setEditing(m_deleButton->isSelected(), true);
}

pf::TableViewCell *EChangeCommunityViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                         const pf::IndexPath &indexPath)
{
    // If the reused cell is not an EChangeCommunityCell, the cast gives null and a new cell is
    // made.
    auto *cell = dynamic_cast<EChangeCommunityCell *>(
        tableView->dequeueReusableCellWithIdentifier(EChangeCommunityCell::kIdentifier));
    if (!cell)
        cell = new EChangeCommunityCell;
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::Gray);
    cell->setAccessoryType(pf::TableViewCell::AccessoryType::DisclosureIndicator);
    // A row past the end of m_dataArray still gets a styled cell, but with no text.
    if (indexPath.row < m_dataArray.size()) {
        const EChangeCommunityModel &model = m_dataArray.at(indexPath.row);
        cell->communityLabel()->setText(QStringLiteral("小区:%1").arg(model.communityName));
        // The building and room names are joined with no separator between them.
        cell->roomLabel()->setText(QStringLiteral("房间:%1%2").arg(model.bulidName, model.roomName));
        cell->regionLabel()->setText(model.regionName);
    }
    return cell;
}

void EChangeCommunityViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    EChangeCommunityDeleGate *delegate = EDelegate();
    // With no live delegate, a tap does nothing and the screen stays open.
    if (!delegate || indexPath.row >= m_dataArray.size())
        return;
    const EChangeCommunityModel model = m_dataArray.at(indexPath.row);
    // Passes nine fields in this order; customerID, customer and addressID are not sent.
    delegate->sentCommunityID(model.communityID, model.communityName, model.bulidID, model.bulidName,
                              model.roomID, model.roomName, model.skyvaneID, model.regionName, model.ID);
    // The screen is popped only after the delegate has been told.
    popIfNavigated();
}

void EChangeCommunityViewController::commitEditingStyle(pf::TableView *,
                                                        pf::TableViewCell::EditingStyle style,
                                                        const pf::IndexPath &indexPath)
{
    // Only the delete style is acted on, and the bounds check skips an index that no longer has a
    // row.
    if (style != pf::TableViewCell::EditingStyle::Delete || indexPath.row >= m_dataArray.size())
        return;
    // The row goes when the server confirms the deletion, not before.
    deleteEReduceAddress(m_dataArray.at(indexPath.row).ID);
}

void EChangeCommunityViewController::deleteEReduceAddress(const QString &addressID)
{
    // The key is qHash of the ID cast to int. The callback captures the ID, not the row, because
    // rows can shift before the reply arrives.
    m_requests.send(int(qHash(addressID)),
                    {.type = BaseHttpClient::Delete,
                     .path = QStringLiteral("/1.0/propertyAddress/%1?v=2").arg(api::pathValue(addressID))},
                    [this, addressID](const QJsonObject &reply) {
                        // A missing or null ok, or any value other than 1, counts as a failure.
                        const QJsonValue ok = reply.value(QStringLiteral("ok"));
                        if (ok.isUndefined() || ok.isNull() || pf::intValue(ok) != 1) {
                            // The server kept the address: so does the list.
                            PlanTexts::toast(QStringLiteral("删除失败"), 1);
                            return;
                        }
                        hud::showSucMsg(QStringLiteral("删除成功"), 1);
                        // Finds the row again by ID, because the index from commitEditingStyle may
                        // no longer match.
                        removeAddress(addressID);
                    });
}

void EChangeCommunityViewController::removeAddress(const QString &addressID)
{
    // Only the first row with the matching ID is removed; if no row matches, nothing changes.
    for (qsizetype row = 0; row < m_dataArray.size(); ++row) {
        if (m_dataArray.at(row).ID != addressID)
            continue;
        m_dataArray.removeAt(row);
        // The model is removed before the table row, so numberOfRowsInSection already reports the
        // smaller count while the row fades out.
        if (m_tableView)
            m_tableView->deleteRowsAtIndexPaths({pf::IndexPath::forRow(int(row), 0)},
                                                pf::TableView::RowAnimation::Fade);
        return;
    }
}

void EChangeCommunityViewController::backPressed(pf::Control *)
{
    // The delegate hears about an empty list only here, for example after every address was
    // deleted or none came back.
    if (m_dataArray.isEmpty()) {
        if (EChangeCommunityDeleGate *delegate = EDelegate())
            delegate->addressListIsNullCreateTheNoAddressView();
    }
    popIfNavigated();
}
