/*
 * Draws a drop-down menu that is both its table's data source and its delegate. The constructor
 * builds a hidden dimmed control covering the whole view, and a table with one 40-point row per
 * entry. show animates the table's height between 0 and kOpenHeight and toggles the dimmed control
 * and the view itself. Taps on the dimmed area only reach the delegate through hide, and row taps
 * report typeOfRow and the entry's text.
 */
#include "app/community/MenuList.h"

#include "app/common/AppStyle.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

namespace {

const QString kMenuCellId = QStringLiteral("menuCellID");
// Distinct tags let the icon, the text and the separator line be found again in a reused cell.
constexpr int kIconTag = 9999;
constexpr int kTextTag = 99999;
constexpr int kLineTag = 999;

} // namespace

MenuList::MenuList(const QRectF &frame, const QStringList &entries) : pf::View(frame), m_dataArray(entries)
{
    m_control = pf::add(this, new pf::Control(bounds()),
                        {.background = pf::Color::black().withAlpha(0.6), .hidden = true});
    m_control->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { hide(); });
    // The table starts as tall as all its rows; show resets it to 0 before each opening.
    m_menuTable = pf::add(this, new pf::TableView(QRectF(0, 0, 320, m_dataArray.size() * kRowHeight)),
                          {.background = pf::Color::clear()});
    m_menuTable->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    m_menuTable->setBounces(false);
    m_menuTable->setDataSource(this);
    m_menuTable->setDelegate(this);
    // Clipping hides the part of the table outside the view while its height animates.
    setClipsToBounds(true);
}

MenuList::~MenuList()
{
    if (m_menuTable) {
        // Detached so that the table, if it outlives this view, makes no more calls into it.
        m_menuTable->setDataSource(nullptr);
        m_menuTable->setDelegate(nullptr);
    }
}

int MenuList::typeOfRow(int row)
{
    switch (row) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 0;
    }
}

void MenuList::setTableHeight(qreal height)
{
    QRectF frame = m_menuTable->frame();
    frame.setHeight(height);
    m_menuTable->setFrame(frame);
}

void MenuList::show(bool open)
{
    if (open) {
        // Starting from height 0 makes each opening slide down from the top edge, even if the menu
        // was already open.
        setTableHeight(0);
        pf::Animation::animate(kDuration, [this] {
            setHidden(false);
            m_control->setHidden(false);
            setTableHeight(kOpenHeight);
        });
        return;
    }
    // The closing animation's completion may run after the menu has been destroyed; the weak
    // pointer makes it do nothing then.
    QPointer<MenuList> self(this);
    pf::Animation::animate(
        kDuration, [this] { setTableHeight(0); },
        [self](bool) {
            if (!self)
                return;
            // The dimmed area and the view are hidden only once the table has slid up, so the
            // slide stays visible.
            self->m_control->setHidden(true);
            self->setHidden(true);
        });
}

void MenuList::hide()
{
    if (MenuListDelegate *delegate = menuDelegate())
        delegate->didHiddenMenuList();
}

pf::TableViewCell *MenuList::cellForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kMenuCellId);
    // Subviews are added only when a cell is first made. A reused cell already has them, and they
    // are found by tag below.
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kMenuCellId);
        cell->setSelectedBackgroundView(new SelectedBgView(cell->contentView()->bounds()));
        cell->contentView()->setBackgroundColor(AppColor::baseBackground());
        cell->textLabel()->setFont(pf::Font::systemFont(15));
        pf::add(cell->contentView(), new pf::ImageView(QRectF(85, 8, 23, 23)), {.tag = kIconTag});
        pf::add(cell->contentView(), new pf::Label(QRectF(100, 8, 120, 23)),
                {.background = pf::Color::clear(),
                 .textColor = AppColor::secondaryText(),
                 .alignment = Qt::AlignCenter,
                 .tag = kTextTag});
        pf::add(cell->contentView(), new pf::View(QRectF(20, 39, 280, 1)),
                {.background = pf::Color::rgb255(189, 211, 217), .tag = kLineTag});
    }
    if (indexPath.row == 0) {
        if (auto *icon = dynamic_cast<pf::ImageView *>(cell->contentView()->viewWithTag(kIconTag)))
            icon->setImage(pf::Image());
    }
    if (auto *label = dynamic_cast<pf::Label *>(cell->contentView()->viewWithTag(kTextTag));
        label && !m_dataArray.isEmpty())
        label->setText(m_dataArray.value(indexPath.row));
    if (pf::View *line = cell->contentView()->viewWithTag(kLineTag))
        line->setHidden(indexPath.row == 4);
    return cell;
}

void MenuList::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // Deselected without animation, so no highlight stays behind.
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (MenuListDelegate *delegate = menuDelegate())
        delegate->didSelectMsgType(typeOfRow(indexPath.row), m_dataArray.value(indexPath.row));
}
