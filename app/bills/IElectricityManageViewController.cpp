/*
 * Lists the resident's meter cards and deletes them, by a swipe or after the title bar's edit
 * button puts the table into editing. A committed delete sends one DELETE request for the card's
 * id, and the row leaves the table only in the reply's handler, after the server reports ok. The
 * rows live in the inherited dataArray, which both the cell builder and the delete answer read, so
 * the background images and row heights follow the current card count.
 */
#include "app/bills/IElectricityManageViewController.h"

#include "app/bills/PowerCardCell.h"
#include "app/common/AppStyle.h"
#include "app/common/DictionaryAccessors.h"
#include "app/common/ISNull.h"
#include "app/net/ApiSupport.h"
#include "app/net/BaseHttpClient.h"
#include "app/shell/Hud.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

namespace {

// Goes through QVariant so a numeric id and a text id both come out as text and can be compared
// with the id kept by the delete request.
QString cardId(const QJsonObject &row)
{
    return row.value(QStringLiteral("id")).toVariant().toString();
}

} // namespace

void IElectricityManageViewController::viewDidLoad()
{
    PowerCardListViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    // 1.3 times the normal image, centred 30 points left of the right edge and in the title bar's height.
    if (pf::View *bar = topBarImageView()) {
        const pf::Image normal = pf::Image::named(QStringLiteral("edit_btn"));
        const QSizeF size = normal.size() * 1.3;
        // The button lies on the title bar's image view, not on the page, so it exists only when
        // that bar does.
        m_edit = pf::add(
            bar,
            new pf::Button(QRectF(
                QPointF(320 - 30 - size.width() / 2, (bar->frame().height() - size.height()) / 2), size)),
            {.tag = kEditButtonTag});
        m_edit->setBackgroundImage(normal);
        const pf::Image active = pf::Image::named(QStringLiteral("edit_btn_act"));
        // The active image serves both while pressed and while selected, so the button stays lit
        // for as long as the table is in editing mode.
        m_edit->setBackgroundImage(active, pf::Control::Highlighted);
        m_edit->setBackgroundImage(active, pf::Control::Selected);
        m_edit->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { buttonPressed(sender); });
    }
}

void IElectricityManageViewController::buttonPressed(pf::Control *sender)
{
    if (!sender || sender->tag() != kEditButtonTag)
        return;
    // The selected flag mirrors the table's editing state: the first tap turns editing on and
    // selects the button, and the next tap turns both off.
    const bool editing = !sender->isSelected();
    tv()->setEditing(editing, true);
    sender->setSelected(editing);
}

void IElectricityManageViewController::noCards()
{
    hud::showSucMsg(kNoCard, 1);
}

pf::TableViewCell *IElectricityManageViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                           const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<PowerCardCell *>(
        tableView->dequeueReusableCellWithIdentifier(PowerCardCell::kIdentifier));
    if (!cell)
        cell = new PowerCardCell(PowerCardCell::Kind::Manage);
    // Three cards give cell_top, cell_bank and cell_bottom; a single card gets addressBg instead
    // of a top or bottom image.
    const int count = int(dataArray.size());
    const QString background = count == 1                   ? QStringLiteral("addressBg")
                               : indexPath.row == 0         ? QStringLiteral("cell_top.png")
                               : indexPath.row == count - 1 ? QStringLiteral("cell_bottom.png")
                                                            : QStringLiteral("cell_bank.png");
    cell->setCard(dataArray.at(indexPath.row).toObject(), background);
    return cell;
}

qreal IElectricityManageViewController::heightForRowAtIndexPath(pf::TableView *,
                                                                const pf::IndexPath &indexPath)
{
    // The last row is 15 points taller than the others (90 against 75).
    return indexPath.row == dataArray.size() - 1 ? 90 : 75;
}

QString
IElectricityManageViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(pf::TableView *,
                                                                                    const pf::IndexPath &)
{
    return QStringLiteral("删除");
}

void IElectricityManageViewController::commitEditingStyle(pf::TableView *,
                                                          pf::TableViewCell::EditingStyle style,
                                                          const pf::IndexPath &indexPath)
{
    // Only a delete is acted on, and a row index past the end of dataArray is ignored rather than
    // read.
    if (style != pf::TableViewCell::EditingStyle::Delete || indexPath.row >= dataArray.size())
        return;
    deletePowerAddress(cardId(dataArray.at(indexPath.row).toObject()));
}

void IElectricityManageViewController::deletePowerAddress(const QString &id)
{
    // The id is captured so the answer can find its row again; a failed request shows the error's
    // description and leaves the list untouched.
    BaseHttpClient::httpType(
        BaseHttpClient::Delete, kCardsPath + QStringLiteral("/") + api::pathValue(id), {}, this,
        [this, id](const QString &, const QJsonObject &reply) { deleteAnswered(reply, id); },
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1); });
}

// The card leaves the list only once the server has deleted it; the list may have been refreshed since,
// so the row is found again by its id.
void IElectricityManageViewController::deleteAnswered(const QJsonObject &reply, const QString &id)
{
    // An empty reply counts as a network error, not as a refusal.
    if (ISNull::isNilOfSender(reply)) {
        hud::showNetworkError();
        return;
    }
    // Any ok value other than 1 is a refusal, and the card stays in the list.
    if (integerValue(reply.value(QStringLiteral("ok"))) != 1) {
        hud::showErrMsg(QStringLiteral("删除失败"), 1);
        return;
    }
    hud::showSucMsg(QStringLiteral("删除地址"), 1);
    // If no row still carries the id, only the success message is shown and the table is left as
    // it is.
    for (int row = 0; row < dataArray.size(); ++row) {
        if (cardId(dataArray.at(row).toObject()) != id)
            continue;
        dataArray.removeAt(row);
        tv()->deleteRowsAtIndexPaths({pf::IndexPath::forRow(row, 0)}, pf::TableView::RowAnimation::Automatic);
        // The new first and last rows take their images.
        tv()->reloadData();
        // The footer is placed again because the table's content got shorter.
        placeFooter();
        return;
    }
}
