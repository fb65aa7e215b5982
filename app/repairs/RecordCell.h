// The row of one complaint of the complaint records.
#pragma once

#include "app/repairs/ComplainListModel.h"
#include "app/repairs/StatusRecordCell.h"

class RecordCell : public StatusRecordCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("RecordCell");

    // Built with its reuse identifier so tables can dequeue it.
    RecordCell() : StatusRecordCell(kIdentifier) {}

    const ComplainListModel &complainListModel() const { return m_model; }
    void setComplainListModel(const ComplainListModel &model);
    // Parses one complaint list entry and shows it; the parsed copy is what `complainListModel`
    // returns.
    void fillFrom(const QJsonObject &entry)
    {
        setComplainListModel(recordWithDataDict<ComplainListModel>(entry));
    }

private:
    ComplainListModel m_model;
};
