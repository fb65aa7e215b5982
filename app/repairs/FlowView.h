// An order's progress timeline: one `FlowCell` row per step of the owner's "plan" list. It never scrolls:
// its owner gives it the full height of its rows to open it and the height 0 to close it.
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <QJsonArray>

namespace pf {
class TableView;
} // namespace pf

class FlowView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    // The type changes nothing in the view.
    FlowView(const QRectF &frame, const QJsonArray &arrFlow, int iType);
    ~FlowView() override;

    // The sum of the rows' heights.
    static qreal totalHeight(const QJsonArray &arrFlow);

    // Moves the view to 0, 10 with the size of `frame`, its table with it.
    void changeViewFrame(const QRectF &frame);

    pf::TableView *tableFlow() const { return m_tableFlow; }
    const QJsonArray &arrFlow() const { return m_arrFlow; }

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_arrFlow.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath) override;

private:
    void createBaseView();

    pf::TableView *m_tableFlow = nullptr;
    QJsonArray m_arrFlow;
};
