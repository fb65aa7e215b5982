/*
 * Shows four fixed steps as a table of four one-row sections, lighting each step whose state
 * appears in the flow. readSteps indexes the flow once, in the constructor, before the table gets
 * its data source. Every later lookup then reads the two arrays instead of searching the JSON.
 * Below each present step among the first three, a footer shows that entry's note. The fourth step
 * never has a footer.
 */
#include "app/repairs/FinishFlowView.h"

#include "app/common/AppStyle.h"
#include "app/repairs/OrderFlowCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonObject>

namespace {

// Holds the wording of one step for complaints and for repairs, and its image when lit or unlit.
// kSteps is indexed by section, which is step - 1.
struct Step {
    const char *complaintName;
    const char *repairName;
    const char *lit;
    const char *unlit;
};

const std::array<Step, 4> kSteps{{
    {"提交投诉", "提交报修", "bg_flow1_up.png", "bg_flow1_down.png"},
    {"处理投诉", "处理报修", "bg_flow2_up.png", "bg_flow2_down.png"},
    {"处理完成", "处理完成", "bg_flow2_up.png", "bg_flow2_down.png"},
    {"评论", "评论", "bg_flow3_up.png", "bg_flow3_down.png"},
}};

} // namespace

FinishFlowView::FinishFlowView(const QRectF &frame, const QJsonArray &arrFlow, int iType)
    : pf::View(frame), m_arrFlow(arrFlow), m_strType(QString::number(iType))
{
    setBackgroundColor(AppColor::formBackground());
    m_tableFlow = pf::add(this, new pf::TableView(QRectF(QPointF(0, 0), frame.size())),
                          {.background = pf::Color::whiteColor()});
    m_tableFlow->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    m_tableFlow->setScrollEnabled(false);
    readSteps();
    m_tableFlow->setDataSource(this);
    m_tableFlow->setDelegate(this);
}

void FinishFlowView::readSteps()
{
    // Reset first, so a step missing from the flow stays unlit with index 0. States arrive as text
    // such as "2", and any text that is not a number from 1 to 4 is skipped. If a state appears
    // twice, the later entry wins.
    m_present.fill(false);
    m_index.fill(0);
    for (int i = 0; i < m_arrFlow.size(); ++i) {
        const int step = m_arrFlow.at(i).toObject().value(QStringLiteral("state")).toString().toInt();
        if (step >= 1 && step <= 4) {
            m_present[step - 1] = true;
            m_index[step - 1] = i;
        }
    }
}

QJsonObject FinishFlowView::entry(int step) const
{
    // An absent step yields an empty object, so its time reads as an empty string.
    return isStep(step) ? m_arrFlow.at(indexOfStep(step)).toObject() : QJsonObject();
}

QString FinishFlowView::notice(int step) const
{
    // The range is checked before isStep, so .at is never reached with step 4 or an out-of-range
    // value.
    if (step < 1 || step > 3 || !isStep(step))
        return {};
    return entry(step).value(QStringLiteral("content")).toString();
}

pf::TableViewCell *FinishFlowView::cellForRowAtIndexPath(pf::TableView *tableView,
                                                         const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<OrderFlowCell *>(
        tableView->dequeueReusableCellWithIdentifier(OrderFlowCell::kIdentifier));
    if (!cell)
        cell = new OrderFlowCell;
    // Sections 0 to 3 map to steps 1 to 4.
    const int step = indexPath.section + 1;
    const Step &texts = kSteps.at(indexPath.section);
    cell->setStrTime(entry(step).value(QStringLiteral("create_time")).toString());
    cell->setStrImageName(QString::fromLatin1(isStep(step) ? texts.lit : texts.unlit));
    // m_strType holds the type as text, so type 1 compares as "1".
    cell->setStrName(
        QString::fromUtf8(m_strType == QLatin1String("1") ? texts.complaintName : texts.repairName));
    return cell;
}

qreal FinishFlowView::heightForFooterInSection(pf::TableView *, int section)
{
    // Section 3 (step 4) and absent steps get a footer height of 0. This matches
    // viewForFooterInSection returning null for them.
    return section < 3 && isStep(section + 1) ? kRowHeight : 0;
}

pf::View *FinishFlowView::viewForFooterInSection(pf::TableView *, int section)
{
    if (section >= 3 || !isStep(section + 1))
        return nullptr;
    auto *footer = new pf::View(QRectF(0, 0, 320, kRowHeight));
    footer->setBackgroundColor(pf::Color::clear());
    pf::add(footer, new pf::ImageView(pf::Image::named(QStringLiteral("bg_cellFlow_up.png"))))
        ->setFrame(QRectF(10, 0, 300, kRowHeight));
    // A line count of 0 lets the note wrap within its 30-point-high label.
    auto *note = pf::add(footer, new pf::Label(QRectF(60, 5, 240, 30), notice(section + 1)),
                         {.background = pf::Color::clear(),
                          .textColor = pf::Color::whiteColor(),
                          .font = pf::Font::systemFont(12)});
    note->setNumberOfLines(0);
    return footer;
}
