/*
 * Drives the address-book picker. viewDidLoad creates the table, makes this controller its data
 * source and delegate, and starts getLinkPersonFromAB, which reads the book on a background queue
 * behind a loading HUD. The completion stores the contacts, groups them through EmportAddressBook
 * into m_sections and reloads the table; the table callbacks read only m_sections. Choosing a row
 * hands the stored number to the delegate and leaves the screen. m_reading ties the HUD to the
 * read, so the destructor can take the HUD down.
 */
#include "app/shell/personal/LinkPersonListController.h"

#include "app/common/AppStyle.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/views/SelectedBgView.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <memory>

namespace {

const QString kCellId = QStringLiteral("cellID");

} // namespace

LinkPersonListController::LinkPersonListController() = default;

LinkPersonListController::~LinkPersonListController()
{
    // A read still running ends unheard; its HUD goes with the picker.
    if (m_reading)
        hud::hideLoading();
    m_delegate = nullptr;
    // The table's data source and delegate are reset, so a table outliving the controller makes no
    // callback into it.
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
}

LinkPersonListDelegate *LinkPersonListController::delegate() const
{
    // A delegate that is also a QObject is tracked by a QPointer, so once it is destroyed this
    // returns null instead of the stale raw pointer. A plain interface delegate is returned as
    // set, with no such check.
    return m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate;
}

void LinkPersonListController::setDelegate(LinkPersonListDelegate *delegate)
{
    m_delegate = delegate;
    // dynamic_cast finds the QObject part when the delegate's class also derives from QObject. It
    // gives null otherwise, including for a null delegate.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void LinkPersonListController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("通讯录"), true);
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    m_tv = pf::add(view(), new pf::TableView(QRectF(0, top, 320, 480 - top)),
                   {.background = pf::Color::whiteColor()});
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_tv, false, true);
    m_tv->setSectionIndexColor(AppColor::brand());
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    // Starting from empty sections, the table shows nothing until the read completes.
    m_sections = {};
    getLinkPersonFromAB();
}

void LinkPersonListController::getLinkPersonFromAB()
{
    pf::StandInDevices *devices = AppContext::devices();
    // Without devices nothing is read and no HUD shows, so the list stays empty.
    if (!devices)
        return;
    hud::showLoading(kReading);
    m_reading = true;
    pf::AddressBook *book = &devices->addressBook;
    // The result lives in a shared_ptr because the background job writes it and the completion
    // reads it, and both capture the same slot.
    auto result = std::make_shared<std::optional<QList<LinkPerson>>>();
    // The read waits for the permission answer on the background queue; its completion is dropped when
    // the picker is gone by then.
    pf::Scheduler::shared().background(
        kQueue, [book, result] { *result = EmportAddressBook::getMemberInfo(*book); }, this,
        [this, result] {
            m_reading = false;
            hud::hideLoading();
            // nullopt means access was refused. An empty list means access was given but no person
            // qualified; that is not an error and shows an empty table.
            if (!*result) {
                hud::showErrMsg(kRefused, kRefusedSeconds);
                return;
            }
            // The list is moved out of the shared result. handleLinkPerson must run before
            // reloadData because it fills the letters and sections that the table callbacks read.
            m_linkManArray = std::move(**result);
            handleLinkPerson();
            m_tv->reloadData();
        });
}

void LinkPersonListController::handleLinkPerson()
{
    // Counts every contact read, including any that end up in no section because they lack a
    // letter.
    m_linkManCount = qint32(m_linkManArray.size());
    m_sections = EmportAddressBook::handleLinkPerson(m_linkManArray);
}

void LinkPersonListController::backClicked()
{
    popIfNavigated(true);
}

void LinkPersonListController::backPressed(pf::Control *)
{
    backClicked();
}

// Table

int LinkPersonListController::numberOfSectionsInTableView(pf::TableView *)
{
    return int(m_sections.pinYinArray.size());
}

int LinkPersonListController::numberOfRowsInSection(pf::TableView *, int section)
{
    // QList::value gives an empty list for an out-of-range section, so a stale index yields zero
    // rows.
    return int(m_sections.dataArray.value(section).size());
}

QStringList LinkPersonListController::sectionIndexTitlesForTableView(pf::TableView *)
{
    return m_sections.pinYinArray;
}

qreal LinkPersonListController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return kRowHeight;
}

qreal LinkPersonListController::heightForHeaderInSection(pf::TableView *, int)
{
    return kHeaderHeight;
}

pf::View *LinkPersonListController::viewForHeaderInSection(pf::TableView *, int section)
{
    // A new header view is built on every call. Its label shows the section's letter, or empty
    // text for an out-of-range section.
    auto *header = new pf::View(QRectF(0, 0, 320, kHeaderHeight));
    header->setBackgroundColor(
        pf::Color::pattern(pf::Image::named(QStringLiteral("addressbook_section_bg.png")).qimage()));
    pf::add(header, new pf::Label(QRectF(15, 0, 300, kHeaderHeight), m_sections.pinYinArray.value(section)),
            {.background = pf::Color::clear(), .textColor = AppColor::brand(), .font = AppFont::small()});
    return header;
}

pf::TableViewCell *LinkPersonListController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                   const pf::IndexPath &indexPath)
{
    // Cells are reused by kCellId. The selected background and font are set only when a cell is
    // first made; the text is set on every call.
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kCellId);
        cell->setSelectedBackgroundView(new SelectedBgView(cell->contentView()->bounds()));
        cell->textLabel()->setFont(AppFont::small());
    }
    const LinkPerson contact = m_sections.dataArray.value(indexPath.section).value(indexPath.row);
    // Two spaces separate name and number, e.g. "Li Wei  12345678".
    cell->textLabel()->setText(QStringLiteral("%1  %2").arg(contact.membername, contact.mobile));
    return cell;
}

void LinkPersonListController::didSelectRowAtIndexPath(pf::TableView *tableView,
                                                       const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const LinkPerson contact = m_sections.dataArray.value(indexPath.section).value(indexPath.row);
    LinkPersonListDelegate *told = delegate();
    // Nothing happens for an empty number or a missing delegate. Otherwise the delegate is told
    // first and the picker pops afterwards, so the delegate hears the number while the picker
    // still exists.
    if (contact.mobile.isEmpty() || !told)
        return;
    told->didChooseALinkPersonCompleted(contact.mobile);
    popIfNavigated(true);
}
