/*
 * The picker is a dimmed control that covers its whole frame, starts hidden and holds a table kept
 * at its bottom. showCommunityTable moves the table between just below the frame and openY, and
 * hides the layer only after the closing slide ends. The table reads the owner's list through a
 * pointer, so the list must outlive the picker and reloadData must follow any change to it. A
 * tapped row reaches chosen by its index.
 */
#include "app/door/CommunityPicker.h"

#include "app/common/AppStyle.h"
#include "app/door/EntranceAuthCell.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"
#include "platform/ui/Window.h"

#include <algorithm>

CommunityPicker::CommunityPicker(const QRectF &frame, const QList<Community> *communities, bool fitTable,
                                 bool selectableRows)
    : pf::Control(frame), m_communities(communities), m_fitTable(fitTable), m_selectableRows(selectableRows)
{
    setHidden(true);
    setClipsToBounds(true);
    setBackgroundColor(pf::Color::rgba(0, 0, 0, 0.6f));
    // A touch down on the dimmed layer closes the picker.
    addTarget(pf::Control::TouchDown, [this](pf::Control *) { showCommunityTable(false); });
    // This first frame is replaced each time the table is shown.
    m_table = new pf::TableView(QRectF(0, frame.height() - kMaxTableHeight, 320, kMaxTableHeight));
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->setBounces(false);
    m_table->setSeparatorInset({});
    addSubview(m_table);
}

CommunityPicker::~CommunityPicker()
{
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

qreal CommunityPicker::openY() const
{
    // The header counts as a row and at most four rows show. With 2 communities, 3 rows put the
    // top at height − 120; with 5 or more it is height − 160.
    const qsizetype rows = std::min<qsizetype>(m_communities->size() + 1, 4);
    return frame().height() - rows * kRowHeight;
}

void CommunityPicker::showCommunityTable(bool show)
{
    if (window())
        window()->endEditing(true);
    const qreal bottom = frame().height();
    if (show) {
        // A fitted table with 1 community is (1 + 1) × 40 = 80 high; with 4 or more it is capped
        // at 160.
        const qreal height = m_fitTable ? std::min(kMaxTableHeight, (m_communities->size() + 1) * kRowHeight)
                                        : kMaxTableHeight;
        // The table starts just below the visible frame and slides up into place.
        m_table->setFrame(QRectF(0, bottom, 320, height));
        setHidden(false);
        pf::Animation::animate(
            kSlide, [this] { m_table->setFrame(QRectF(0, openY(), 320, m_table->frame().height())); });
        return;
    }
    // The picker is held weakly during the 0.35 s slide, so a picker deleted meanwhile is not
    // touched by the completion.
    QPointer<CommunityPicker> self(this);
    pf::Animation::animate(
        kSlide, [this, bottom] { m_table->setFrame(QRectF(0, bottom, 320, m_table->frame().height())); },
        [self](bool) {
            if (self)
                self->setHidden(true);
        });
}

void CommunityPicker::reloadData()
{
    m_table->reloadData();
}

int CommunityPicker::numberOfRowsInSection(pf::TableView *, int)
{
    // Only the communities are rows; the header is added separately, which is why openY adds one.
    return int(m_communities->size());
}

pf::TableViewCell *CommunityPicker::cellForRowAtIndexPath(pf::TableView *tableView,
                                                          const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<EntranceAuthCell *>(
        tableView->dequeueReusableCellWithIdentifier(EntranceAuthCell::kIdentifier));
    // Selection looks are set only on new cells, since reused cells keep theirs.
    if (!cell) {
        cell = new EntranceAuthCell;
        if (m_selectableRows)
            cell->setSelectedBackgroundView(new SelectedBgView(QRectF(0, 0, 320, kRowHeight)));
        else
            cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    }
    if (indexPath.row < m_communities->size()) {
        const Community &community = m_communities->at(indexPath.row);
        // Each cell draws the community's name and whether it is selected.
        cell->setCommunity(community.name, community.selected);
    }
    return cell;
}

pf::View *CommunityPicker::viewForHeaderInSection(pf::TableView *, int)
{
    auto *header = new pf::View(QRectF(0, 0, 320, kRowHeight));
    header->setBackgroundColor(AppColor::baseBackground());
    pf::add(header, new pf::Label(QRectF(0, 0, 320, 39), QStringLiteral("小区选择")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::black(),
             .font = pf::Font::systemFont(17),
             .alignment = Qt::AlignCenter});
    // A 39-point title and a 1-point line at y 39 fill the 40-point header.
    pf::add(header, new pf::View(QRectF(0, 39, 320, 1)), {.background = pf::Color::lightGray()});
    return header;
}

void CommunityPicker::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // The highlight is cleared at once. chosen may be empty, and then a tap does nothing more.
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row < m_communities->size() && chosen)
        chosen(indexPath.row);
}
