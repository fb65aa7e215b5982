// One row of a payment's detail: a bill month's heading (its month and total) or one of its items.
// Set `isFirst` and `strName` before `setStrNum`, which lays the row out.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace pf {
class Label;
} // namespace pf

class PayLogCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("PayLogCell");

    PayLogCell();

    void setIsFirst(bool isFirst) { m_isFirst = isFirst; }
    void setStrName(const QString &name) { m_strName = name; }
    void setStrNum(const QString &num);

    pf::Label *lblName() const { return m_lblName; }
    pf::Label *lblNum() const { return m_lblNum; }

private:
    bool m_isFirst = false;
    QString m_strName;
    QString m_strNum;
    pf::Label *m_lblName;
    pf::Label *m_lblNum;
};
