// One charge row of an unfolded bill month: the item's name and its amount as the server sent it.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace pf {
class Label;
} // namespace pf

class SubCell : public pf::TableViewCell {
    Q_OBJECT
public:
    explicit SubCell(const QString &reuseIdentifier);

    void setDate(const QString &projectName);
    void setFee(const QString &fee);
    QString projectName() const { return m_projectName; }
    QString fee() const { return m_fee; }
    pf::Label *projectLabel() const { return m_projectLabel; }
    pf::Label *feeLabel() const { return m_feeLabel; }

private:
    QString m_projectName;
    QString m_fee;
    pf::Label *m_projectLabel;
    pf::Label *m_feeLabel;
};
