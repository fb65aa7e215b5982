// A row of the community picker: the community's name and a mark, both in the brand purple for the
// chosen community and light grey for the others.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace pf {
class Label;
} // namespace pf

class EntranceAuthCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("EntranceAuthCell");
    static constexpr qreal kHeight = 40;

    EntranceAuthCell();

    void setCommunity(const QString &name, bool selected);
    pf::Label *nameLbl() const { return m_nameLbl; }
    pf::Label *markLbl() const { return m_markLbl; }

private:
    pf::Label *m_nameLbl;
    pf::Label *m_markLbl;
};
