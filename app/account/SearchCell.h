// A row of the community search: one label with the community's name, 44 points high.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace pf {
class Label;
} // namespace pf

class SearchCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("SearchCell");

    SearchCell();

    QString searchName() const { return m_searchName; }
    void setSearchName(const QString &name);

    pf::Label *lblName() const { return m_lblName; }

private:
    QString m_searchName;
    pf::Label *m_lblName = nullptr;
};
