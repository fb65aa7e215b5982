// "冲抵明细" of a past-due-fee order: its arrears offsets month by month, amounts with two decimals.
#pragma once

#include "app/feeoffset/ENeedPropertyModel.h"
#include "app/feeoffset/OffsetCostDetailScreen.h"

#include <QList>

class ENeedPropertyViewController : public OffsetCostDetailScreen {
    Q_OBJECT
public:
    ENeedPropertyViewController();

    // When "ParkingFees", the screen shows that the details are still to come and asks nothing.
    QString model;

    void viewDidLoad() override;
    const QList<ENeedPropertyModel> &dataArray() const { return m_dataArray; }

protected:
    bool asks() const override { return model != QStringLiteral("ParkingFees"); }
    void clearEntries() override { m_dataArray.clear(); }
    void addEntry(const QJsonObject &entry) override;
    int entryCount() const override { return int(m_dataArray.size()); }
    pf::TableViewCell *entryCell(pf::TableView *tableView, int row) override;

private:
    QList<ENeedPropertyModel> m_dataArray;
};
