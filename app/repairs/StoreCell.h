// A row of the partner shops of one personal-repair category: the logo, the name and a short description.
#pragma once

#include "app/repairs/StoreModel.h"
#include "platform/ui/TableViewCell.h"

class NetImageView;

namespace pf {
class Label;
} // namespace pf

class StoreCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("StoreCell");

    StoreCell();
    void setStoreModel(const StoreModel &model);

    pf::Label *lblName() const { return m_lblName; }
    pf::Label *lblDesc() const { return m_lblDesc; }
    const StoreModel &storeModel() const { return m_model; }

private:
    StoreModel m_model;
    NetImageView *m_logo = nullptr;
    pf::Label *m_lblName = nullptr;
    pf::Label *m_lblDesc = nullptr;
};
