// A row of the personal-repair categories: the category's icon and name.
#pragma once

#include "app/repairs/PersonTypeModel.h"
#include "platform/ui/TableViewCell.h"

class NetImageView;

namespace pf {
class ImageView;
class Label;
} // namespace pf

// Made through its default constructor, which always uses kIdentifier as the reuse identifier.
class TypeCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("TypeCell");

    TypeCell();
    void setPersonTypeModel(const PersonTypeModel &model);

    pf::Label *lblName() const { return m_lblName; }
    pf::Label *lblContent() const { return m_lblContent; }
    NetImageView *logoView() const { return m_logo; }
    const PersonTypeModel &personTypeModel() const { return m_model; }

private:
    // A copy of the last model set, answered by personTypeModel.
    PersonTypeModel m_model;
    // These point to subviews added to the content view in the constructor.
    NetImageView *m_logo = nullptr;
    pf::Label *m_lblName = nullptr;
    pf::Label *m_lblContent = nullptr;
};
