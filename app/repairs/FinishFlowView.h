// The progress panel of a complaint or repair: four steps (submitted, in hand, done, rated), each lit
// when the flow holds an entry of its state ("1" to "4"), with the entry's time and, under the first
// three, its note. The entries are dictionaries with "state", "create_time" and "content".
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <QJsonArray>
#include <array>

namespace pf {
class TableView;
} // namespace pf

class FinishFlowView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr double kRowHeight = 50;

    // Type 1 gives the complaint wording, any other the repair wording.
    FinishFlowView(const QRectF &frame, const QJsonArray &arrFlow, int iType);

    pf::TableView *tableFlow() const { return m_tableFlow; }
    const QJsonArray &arrFlow() const { return m_arrFlow; }
    QString strType() const { return m_strType; }
    // Step 1 to 4 is present, and the index of its entry.
    bool isStep(int step) const { return m_present.at(step - 1); }
    int indexOfStep(int step) const { return m_index.at(step - 1); }
    // The note under step 1 to 3.
    QString notice(int step) const;

    int numberOfSectionsInTableView(pf::TableView *) override { return 4; }
    int numberOfRowsInSection(pf::TableView *, int) override { return 1; }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    qreal heightForHeaderInSection(pf::TableView *, int) override { return 0; }
    qreal heightForFooterInSection(pf::TableView *tableView, int section) override;
    pf::View *viewForFooterInSection(pf::TableView *tableView, int section) override;

private:
    void readSteps();
    QJsonObject entry(int step) const;

    pf::TableView *m_tableFlow = nullptr;
    QJsonArray m_arrFlow;
    QString m_strType;
    std::array<bool, 4> m_present{};
    std::array<int, 4> m_index{};
};
