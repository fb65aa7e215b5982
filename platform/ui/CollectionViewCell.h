// One item of a collection view: a content view for its subviews over optional backgrounds for the
// normal and the selected state.
#pragma once

#include "platform/ui/CellBackgrounds.h"
#include "platform/ui/CollectionReusableView.h"

namespace pf {

class CollectionViewCell : public CollectionReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(const QRectF &frame = {});

    View *contentView() const { return m_contentView; }
    // Owned by the cell.
    View *backgroundView() const { return m_backgrounds.background(); }
    void setBackgroundView(View *view);
    View *selectedBackgroundView() const { return m_backgrounds.selectedBackground(); }
    void setSelectedBackgroundView(View *view);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    void prepareForReuse() override;

protected:
    void layoutSubviews() override;
    void frameChanged() override { layoutSubviews(); }

private:
    void updateBackgrounds();

    View *m_contentView;
    CellBackgrounds m_backgrounds{this};
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace pf
