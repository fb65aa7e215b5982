// The row of one public repair order of the repair records.
#pragma once

#include "app/repairs/PublicRepairModel.h"
#include "app/repairs/StatusRecordCell.h"

class RepairCell : public StatusRecordCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("RepairCell");

    // Built with its reuse identifier so tables can dequeue it.
    RepairCell() : StatusRecordCell(kIdentifier) {}

    const PublicRepairModel &publicRepairModel() const { return m_model; }
    void setPublicRepairModel(const PublicRepairModel &model);
    // Parses one public order list entry and shows it; the parsed copy is what `publicRepairModel`
    // returns.
    void fillFrom(const QJsonObject &entry)
    {
        setPublicRepairModel(recordWithDataDict<PublicRepairModel>(entry));
    }

private:
    PublicRepairModel m_model;
};
