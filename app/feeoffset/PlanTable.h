// The plan rows of a plan screen: the records in reply order, the chosen row (160 points high with its
// detail band, every other row 90) and the table showing them. A tap chooses a row. A new list keeps the
// chosen index while it is still in range, else goes back to the first row; a screen whose choice resets
// with its inputs says so with `resetChoice`.
#pragma once

#include "app/feeoffset/EReduceCell.h"
#include "app/feeoffset/EReduceModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

class PlanTable : public QObject, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kChosenHeight = 160;
    static constexpr qreal kRowHeight = 90;

    PlanTable(QObject *owner, EReduceCell::Look look);
    ~PlanTable() override;

    // Makes the table (plain, clear, not bouncing, no separators) at `frame`; the caller adds it.
    pf::TableView *makeTable(const QRectF &frame);
    pf::TableView *table() const { return m_table; }

    void setPlans(const QList<EReduceModel> &plans);
    const QList<EReduceModel> &plans() const { return m_plans; }
    int chosenRow() const { return m_chosen; }
    void resetChoice() { m_chosen = 0; }
    // The chosen plan; none when there is no plan.
    std::optional<EReduceModel> chosen() const;
    // The height of all rows: the chosen one at 160, the others at 90.
    qreal rowsHeight() const;

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_plans.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    EReduceCell::Look m_look;
    QList<EReduceModel> m_plans;
    int m_chosen = 0;
    QPointer<pf::TableView> m_table;
};
