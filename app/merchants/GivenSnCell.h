// A code that can be given away, with its validity and a tick.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class GivenSnCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("GivenSnCell");
    static constexpr qreal kRowHeight = 64;

    GivenSnCell();

    pf::Label *snLbl() const { return m_snLbl; }
    pf::Label *dateLbl() const { return m_dateLbl; }
    pf::Button *checkBtn() const { return m_checkBtn; }

private:
    QPointer<pf::Label> m_snLbl;
    QPointer<pf::Label> m_dateLbl;
    QPointer<pf::Button> m_checkBtn;
};
