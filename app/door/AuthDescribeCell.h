// A history row of the door-access detail screens: the time ("yyyy-MM-dd HH:mm:ss") and what happened.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace pf {
class Label;
} // namespace pf

class AuthDescribeCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("AuthDescribeCell");
    static constexpr qreal kHeight = 40;

    AuthDescribeCell();

    pf::Label *dateLbl() const { return m_dateLbl; }
    pf::Label *stateLbl() const { return m_stateLbl; }

private:
    pf::Label *m_dateLbl;
    pf::Label *m_stateLbl;
};
