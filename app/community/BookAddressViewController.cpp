/*
 * Shows the phone's contacts in lettered sections and hands a tapped contact's number to the
 * delegate. viewDidLoad builds the table and starts readAddress, whose background read fills
 * m_sections and reloads the table. Every data-source method reads from m_sections alone. A tap
 * checks the number's length, asks the delegate whether it takes numbers, passes the number on and
 * pops the screen after kPopDelay.
 */
#include "app/community/BookAddressViewController.h"

#include "app/common/AppStyle.h"
#include "app/merchants/MerchantAnalytics.h"
#include "app/shell/AppContext.h"
#include "platform/device/Analytics.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <memory>

namespace {

const QString kBookCellId = QStringLiteral("Cell");

// Only the length is looked at: 11, 13 or 17 characters, the same lengths
// invitenumber::fromAddressBook converts. For example, "138-1234-5678" (13) passes and "12345"
// does not.
bool isHandedNumber(const QString &number)
{
    return number.size() == 11 || number.size() == 13 || number.size() == 17;
}

} // namespace

BookAddressViewController::BookAddressViewController() = default;

BookAddressViewController::~BookAddressViewController()
{
    // Detaches the table so it keeps no data source or delegate pointing at this controller once
    // it is destroyed.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

BookAddressViewDelegate *BookAddressViewController::delegate() const
{
    // A QObject delegate is held through a QPointer, so this returns null once that delegate is
    // destroyed. A delegate that is not a QObject is returned as stored, with nothing to notice
    // its end.
    return m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate;
}

void BookAddressViewController::setDelegate(BookAddressViewDelegate *delegate)
{
    m_delegate = delegate;
    // A null or non-QObject delegate leaves m_delegateIsObject false.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void BookAddressViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(QStringLiteral("邀请好友"), true);
    addTableView();
    readAddress();
}

void BookAddressViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (pf::Analytics *pages = merchantanalytics::analytics())
        pages->beginPage(kPageName);
}

void BookAddressViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = merchantanalytics::analytics())
        pages->endPage(kPageName);
}

void BookAddressViewController::addTableView()
{
    // The table starts 64 points down from system version 7 on, and 44 before.
    const qreal top = pf::Screen::systemVersionNumber() >= 7 ? 64 : 44;
    m_tableView = pf::add(view(),
                          new pf::TableView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64),
                                            pf::TableView::Style::Grouped),
                          {.background = pf::Color::clear()});
    m_tableView->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    m_tableView->setSectionIndexColor(AppColor::brand());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void BookAddressViewController::readAddress()
{
    pf::StandInDevices *devices = AppContext::devices();
    if (!devices)
        return;
    pf::AddressBook *book = &devices->addressBook;
    // Both closures share the list, so the background work can fill it and the completion can read
    // it afterwards.
    auto people = std::make_shared<QList<pf::Person>>();
    // The access request waits for its answer on the background queue; a refusal reads nobody.
    pf::Scheduler::shared().background(
        kQueue,
        [book, people] {
            if (book->requestAccessAndWait())
                *people = book->people();
        },
        this,
        [this, people] {
            // With access refused, people stays empty, and that empty list is what gets grouped;
            // any earlier sections are replaced.
            m_sections = AddressBookSections::group(*people);
            if (m_tableView)
                m_tableView->reloadData();
        });
}

void BookAddressViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

QString BookAddressViewController::titleForHeaderInSection(pf::TableView *, int section)
{
    // value() gives an empty title for a section index past the end.
    return m_sections.categoryArray().value(section);
}

pf::TableViewCell *BookAddressViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                    const pf::IndexPath &indexPath)
{
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kBookCellId);
    if (!cell)
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Value1, kBookCellId);
    cell->textLabel()->setText(m_sections.section(indexPath.section).value(indexPath.row).string);
    cell->detailTextLabel()->setText(QStringLiteral("邀请"));
    cell->detailTextLabel()->setFont(AppFont::small());
    return cell;
}

QStringList BookAddressViewController::sectionIndexTitlesForTableView(pf::TableView *)
{
    QStringList letters;
    // Always the 26 letters A to Z, whether or not a section exists for each; sectionForLetter
    // maps a tapped letter to a section.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters << QString(QLatin1Char(letter));
    return letters;
}

int BookAddressViewController::sectionForSectionIndexTitle(pf::TableView *, const QString &title, int)
{
    return m_sections.sectionForLetter(title);
}

void BookAddressViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    const QString number = m_sections.section(indexPath.section).value(indexPath.row).number;
    if (!isHandedNumber(number)) {
        (new pf::AlertView(QStringLiteral("温馨提示"), QStringLiteral("电话号码格式不对"), nullptr,
                           QStringLiteral("确定")))
            ->show();
        return;
    }
    BookAddressViewDelegate *told = delegate();
    // A delegate that is missing, destroyed or answers false gets nothing, and the list stays
    // open.
    if (!told || !told->answersPassValue())
        return;
    told->passValue(number);
    // The pop waits kPopDelay (0.5 s) after passValue; backPressed ignores its sender, so null is
    // passed.
    pf::Scheduler::shared().after(kPopDelay, this, [this] { backPressed(nullptr); });
}
