// "冲抵明细" of a property-fee order: its monthly offsets, amounts as the server sent them.
#pragma once

#include "app/feeoffset/EPropertyReduceENextModel.h"
#include "app/feeoffset/OffsetCostDetailScreen.h"

#include <QList>

class EPropertyReduceENextViewController : public OffsetCostDetailScreen {
    Q_OBJECT
public:
    EPropertyReduceENextViewController();

    // The screen asks only for "PropertyActivity".
    QString activityType;

    const QList<EPropertyReduceENextModel> &dataArray() const { return m_dataArray; }

protected:
    bool asks() const override { return activityType == QStringLiteral("PropertyActivity"); }
    void clearEntries() override { m_dataArray.clear(); }
    void addEntry(const QJsonObject &entry) override;
    int entryCount() const override { return int(m_dataArray.size()); }
    pf::TableViewCell *entryCell(pf::TableView *tableView, int row) override;

private:
    QList<EPropertyReduceENextModel> m_dataArray;
};
