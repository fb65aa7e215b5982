// One item of a collection view: a content view for its subviews over optional backgrounds for the
// normal and the selected state.
#pragma once

#include "platform/ui/CollectionReusableView.h"

namespace pf {

class CollectionViewCell : public CollectionReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(const QRectF &frame = {});

    View *contentView() const { return m_contentView; }
    // Owned by the cell.
    View *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(View *view);
    View *selectedBackgroundView() const { return m_selectedBackgroundView; }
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
    View *m_backgroundView = nullptr;
    View *m_selectedBackgroundView = nullptr;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace pf
