// The row of one personal repair order of the repair records.
#pragma once

#include "app/repairs/PersonRepairModel.h"
#include "app/repairs/StatusRecordCell.h"

class PersonRepairCell : public StatusRecordCell {
    Q_OBJECT
public:
    // The reuse identifier, also passed to the base cell.
    static inline const QString kIdentifier = QStringLiteral("PersonRepairCell");

    PersonRepairCell() : StatusRecordCell(kIdentifier) {}

    const PersonRepairModel &personRepairModel() const { return m_model; }
    void setPersonRepairModel(const PersonRepairModel &model);
    // Parses a raw record entry into a model, then fills the row exactly as setPersonRepairModel
    // does.
    void fillFrom(const QJsonObject &entry)
    {
        setPersonRepairModel(recordWithDataDict<PersonRepairModel>(entry));
    }

private:
    // The copy of the last order shown, returned by personRepairModel.
    PersonRepairModel m_model;
};
