/*
 * Serves as data source and delegate of one table at a time, backed by the plan list and the
 * chosen index. `setPlans` and `didSelectRowAtIndexPath` change that state and reload the table.
 * The cell and height callbacks read it, so the chosen row is drawn and sized differently from the
 * others.
 */
#include "app/feeoffset/PlanTable.h"

PlanTable::PlanTable(QObject *owner, EReduceCell::Look look) : QObject(owner), m_look(look) {}

PlanTable::~PlanTable()
{
    // The table is held by QPointer and may outlive this object, so it is detached here to stop
    // later callbacks into a destroyed PlanTable.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

pf::TableView *PlanTable::makeTable(const QRectF &frame)
{
    // A second call first detaches the previous table, so only the newest one calls back.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
    auto *table = new pf::TableView(frame, pf::TableView::Style::Plain);
    table->setBackgroundColor(pf::Color::clear());
    table->setBounces(false);
    table->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    table->setDataSource(this);
    table->setDelegate(this);
    m_table = table;
    return table;
}

void PlanTable::setPlans(const QList<EReduceModel> &plans)
{
    m_plans = plans;
    // The index is kept when it is still valid and reset to 0 otherwise. An empty list also gives
    // 0, and `chosen()` then returns none.
    if (m_chosen < 0 || m_chosen >= m_plans.size())
        m_chosen = 0;
    if (m_table)
        m_table->reloadData();
}

std::optional<EReduceModel> PlanTable::chosen() const
{
    if (m_chosen < 0 || m_chosen >= m_plans.size())
        return std::nullopt;
    return m_plans.at(m_chosen);
}

qreal PlanTable::rowsHeight() const
{
    if (m_plans.isEmpty())
        return 0;
    // Three plans give 160 + 90 × 2 = 340.
    return kChosenHeight + kRowHeight * qreal(m_plans.size() - 1);
}

pf::TableViewCell *PlanTable::cellForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<EReduceCell *>(tableView->dequeueReusableCellWithIdentifier(EReduceCell::kIdentifier));
    if (!cell)
        cell = new EReduceCell;
    // A row outside the list gets an unfilled cell rather than failing.
    if (indexPath.row >= 0 && indexPath.row < m_plans.size())
        cell->show(m_plans.at(indexPath.row), indexPath.row == m_chosen, m_look);
    return cell;
}

qreal PlanTable::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    return indexPath.row == m_chosen ? kChosenHeight : kRowHeight;
}

void PlanTable::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // The whole table reloads, so that both the old and the new chosen row change height.
    m_chosen = indexPath.row;
    tableView->reloadData();
}
