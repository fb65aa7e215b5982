// One row of a table: a content view for the row's own subviews, a text label, a detail label and an
// image in one of four standard arrangements, an accessory at the right, and backgrounds for the normal
// and the selected state. Cells with a reuse identifier are recycled by their table.
#pragma once

#include "platform/ui/CellBackgrounds.h"
#include "platform/ui/View.h"

namespace pf {

class Button;
class ImageView;
class Label;
class TableView;

class TableViewCell : public View {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
    enum class EditingStyle { None, Delete, Insert };

    explicit TableViewCell(Style style = Style::Default, const QString &reuseIdentifier = {});
    ~TableViewCell() override;

    Style style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Called when the table hands the cell out again; resets selection, highlight and editing.
    virtual void prepareForReuse();

    // Subviews of the row go here; it leaves room for the accessory and the editing controls.
    View *contentView() const { return m_contentView; }
    // Made on first use. The detail label exists only in the styles that have one.
    Label *textLabel();
    Label *detailTextLabel();
    ImageView *imageView();

    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);
    // Replaces the standard accessory; the cell owns it.
    View *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(View *view);

    // Behind everything; the cell owns them. Without a selected background, a grey one is shown for
    // the Blue, Gray and Default selection styles.
    View *backgroundView() const { return m_backgrounds.background(); }
    void setBackgroundView(View *view);
    View *selectedBackgroundView() const { return m_backgrounds.selectedBackground(); }
    void setSelectedBackgroundView(View *view);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated = false);
    // The red delete button is showing (after a swipe, or a tap on the editing control).
    bool isShowingDeleteConfirmation() const { return m_confirming; }
    Button *deleteConfirmationButton() const { return m_deleteButton; }

    QString shownText() const override;

    static constexpr qreal kMargin = 15;
    static constexpr qreal kEditingIndent = 38;
    static constexpr qreal kDeleteButtonWidth = 82;

protected:
    void layoutSubviews() override;
    void frameChanged() override { setNeedsLayout(); }

private:
    friend class TableView;
    // Set by the table that shows the cell.
    void setTable(TableView *table) { m_table = table; }
    void setSeparator(bool shown, const Color &color, qreal insetLeft, qreal insetRight);
    void setEditingStyle(EditingStyle style);
    void showDeleteConfirmation(const QString &title, bool animated);
    void hideDeleteConfirmation(bool animated);
    void setSwipeOffset(qreal offset, const QString &title);
    Button *ensureDeleteButton(const QString &title);
    void updateSelectionViews();
    void layoutStandardViews(const QRectF &content);
    QSizeF accessorySize() const;

    Style m_style;
    QString m_reuseIdentifier;
    TableView *m_table = nullptr;
    View *m_contentView = nullptr;
    Label *m_textLabel = nullptr;
    Label *m_detailLabel = nullptr;
    ImageView *m_imageView = nullptr;
    View *m_standardAccessory = nullptr;
    View *m_accessoryView = nullptr;
    CellBackgrounds m_backgrounds{this};
    View *m_defaultSelectedBackground = nullptr;
    View *m_separator = nullptr;
    View *m_editingControl = nullptr;
    Button *m_deleteButton = nullptr;
    AccessoryType m_accessoryType = AccessoryType::None;
    SelectionStyle m_selectionStyle = SelectionStyle::Blue;
    EditingStyle m_editingStyle = EditingStyle::None;
    qreal m_separatorLeft = kMargin;
    qreal m_separatorRight = 0;
    qreal m_swipe = 0;
    bool m_separatorShown = false;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_editing = false;
    bool m_confirming = false;
};

} // namespace pf
