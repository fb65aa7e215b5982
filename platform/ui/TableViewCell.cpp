/*
 * Builds one table row: labels, image, accessory, backgrounds, editing control and delete button
 * are made lazily as subviews, and only `layoutSubviews` places them. The selection and highlight
 * flags go through `updateSelectionViews`, which picks the visible background. The swipe offset
 * `m_swipe` shifts the content, accessory and editing control left and uncovers the delete button
 * in the freed strip. Taps on the editing control and the delete button are forwarded to the
 * owning table through `m_table`, which the table sets.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <QPainter>
#include <QPainterPath>

namespace pf {

namespace {

// Fill of the grey view shown for a selected or highlighted row that has no selected background of
// its own.
const Color kSelectedGray = Color::rgb255(217, 217, 217);
const Color kDetailGray = Color::rgb255(142, 142, 147);
const Color kTint = Color::rgb255(0, 122, 255);
const Color kDeleteRed = Color::rgb255(255, 59, 48);
// Side of the square delete control; `layoutSubviews` also uses it to centre the control
// vertically.
constexpr qreal kEditingControlSize = 22;

// The chevron, check mark or info button drawn for the standard accessory types.
class StandardAccessory : public View {
public:
    explicit StandardAccessory(TableViewCell::AccessoryType type) : m_type(type)
    {
        setUserInteractionEnabled(false);
    }
    // Natural size of each standard accessory. The detail-disclosure size is the 22-wide info
    // circle, a 15 gap and the 8-wide chevron: 22+15+8 = 45. `None` returns an empty size.
    static QSizeF sizeFor(TableViewCell::AccessoryType type)
    {
        switch (type) {
        case TableViewCell::AccessoryType::DisclosureIndicator:
            return {8, 13};
        case TableViewCell::AccessoryType::Checkmark:
            return {14, 11};
        case TableViewCell::AccessoryType::DetailButton:
            return {22, 22};
        case TableViewCell::AccessoryType::DetailDisclosureButton:
            return {22 + 15 + 8, 22};
        case TableViewCell::AccessoryType::None:
            break;
        }
        return {};
    }

protected:
    void draw(QPainter &p, const QRectF &rect) override
    {
        p.setRenderHint(QPainter::Antialiasing);
        // The stroke runs 1 in from each edge so the 2-wide round caps stay inside `r`.
        auto chevron = [&p](const QRectF &r) {
            p.setPen(
                QPen(Color::rgb255(199, 199, 204).toQColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath path;
            path.moveTo(r.left() + 1, r.top() + 1);
            path.lineTo(r.right() - 1, r.center().y());
            path.lineTo(r.left() + 1, r.bottom() - 1);
            p.drawPath(path);
        };
        // The circle is inset by half a unit so the 1-wide stroke lies fully inside `r`.
        auto info = [&p](const QRectF &r) {
            p.setPen(QPen(kTint.toQColor(), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            QFont f = p.font();
            f.setPointSizeF(13);
            f.setBold(true);
            p.setFont(f);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("i"));
        };
        switch (m_type) {
        case TableViewCell::AccessoryType::DisclosureIndicator:
            chevron(rect);
            break;
        case TableViewCell::AccessoryType::Checkmark: {
            p.setPen(QPen(kTint.toQColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath path;
            path.moveTo(rect.left() + 1, rect.center().y());
            // The check's lower corner sits at 38% of the width, near the bottom edge.
            path.lineTo(rect.left() + rect.width() * 0.38, rect.bottom() - 1);
            path.lineTo(rect.right() - 1, rect.top() + 1);
            p.drawPath(path);
            break;
        }
        case TableViewCell::AccessoryType::DetailButton:
            info(rect);
            break;
        case TableViewCell::AccessoryType::DetailDisclosureButton:
            // The info circle takes the left 22x22. The chevron takes the right 8x13, centred
            // vertically (6.5 is half of 13).
            info(QRectF(rect.left(), rect.top(), 22, 22));
            chevron(QRectF(rect.right() - 8, rect.center().y() - 6.5, 8, 13));
            break;
        case TableViewCell::AccessoryType::None:
            break;
        }
    }

private:
    TableViewCell::AccessoryType m_type;
};

// The red round minus shown at the left of deletable rows while the table is editing.
class DeleteControl : public View {
public:
    DeleteControl() : View(QRectF(0, 0, kEditingControlSize, kEditingControlSize)) {}

protected:
    void draw(QPainter &p, const QRectF &rect) override
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kDeleteRed.toQColor());
        p.drawEllipse(rect.adjusted(1, 1, -1, -1));
        p.setBrush(Qt::white);
        // Minus bar: 6 in from each side, 2 high, centred on the circle.
        p.drawRect(QRectF(rect.left() + 6, rect.center().y() - 1, rect.width() - 12, 2));
    }
};

} // namespace

// Starts at 320x44 and the content view copies those bounds. The separator stays hidden until the
// table calls `setSeparator`.
TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier)
    : View(QRectF(0, 0, 320, 44)), m_style(style), m_reuseIdentifier(reuseIdentifier)
{
    setBackgroundColor(Color::whiteColor());
    m_contentView = new View(bounds());
    addSubview(m_contentView);
    m_separator = new View;
    m_separator->setUserInteractionEnabled(false);
    m_separator->setHidden(true);
    addSubview(m_separator);
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
    // Only a cell that is confirming or partly swiped is reset, so an idle cell skips the forced
    // relayout.
    if (m_confirming || m_swipe != 0)
        hideDeleteConfirmation(false);
    setAlpha(1);
}

// Made on first call. Value2 gets a small, bold, tinted, right-aligned title. `setNeedsLayout` is
// needed because `layoutStandardViews` frames only labels that exist.
Label *TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new Label;
        m_textLabel->setBackgroundColor(Color::clear());
        if (m_style == Style::Value2) {
            m_textLabel->setFont(Font::boldSystemFont(12));
            m_textLabel->setTextColor(kTint);
            m_textLabel->setTextAlignment(Qt::AlignRight);
        }
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

Label *TableViewCell::detailTextLabel()
{
    // Default style never gets a detail label; every call returns null.
    if (m_style == Style::Default)
        return nullptr;
    if (!m_detailLabel) {
        m_detailLabel = new Label;
        m_detailLabel->setBackgroundColor(Color::clear());
        switch (m_style) {
        case Style::Subtitle:
            m_detailLabel->setFont(Font::systemFont(12));
            break;
        case Style::Value1:
            m_detailLabel->setTextColor(kDetailGray);
            m_detailLabel->setTextAlignment(Qt::AlignRight);
            break;
        case Style::Value2:
            m_detailLabel->setFont(Font::systemFont(12));
            break;
        case Style::Default:
            break;
        }
        m_contentView->addSubview(m_detailLabel);
        setNeedsLayout();
    }
    return m_detailLabel;
}

ImageView *TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new ImageView;
        // Index 0 puts the image below any labels in the content view.
        m_contentView->insertSubview(m_imageView, 0);
        setNeedsLayout();
    }
    return m_imageView;
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    // Same type returns early and keeps the existing view. Otherwise the old standard accessory is
    // deleted and a new one is sized from `sizeFor`.
    if (type == m_accessoryType)
        return;
    m_accessoryType = type;
    delete m_standardAccessory;
    m_standardAccessory = nullptr;
    if (type != AccessoryType::None) {
        m_standardAccessory = new StandardAccessory(type);
        m_standardAccessory->setFrame({QPointF(), StandardAccessory::sizeFor(type)});
        addSubview(m_standardAccessory);
    }
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(View *view)
{
    // Passing the current view returns before the delete, so the same pointer is never freed. Any
    // other previous view is deleted, since the cell owns it.
    if (view == m_accessoryView)
        return;
    delete m_accessoryView;
    m_accessoryView = view;
    if (view)
        addSubview(view);
    // A custom accessory hides the standard one; clearing it shows the standard one again.
    if (m_standardAccessory)
        m_standardAccessory->setHidden(view != nullptr);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(View *view)
{
    // Relayout only when `setBackground` reports a change.
    if (!m_backgrounds.setBackground(view))
        return;
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(View *view)
{
    if (!m_backgrounds.setSelectedBackground(view, m_contentView))
        return;
    updateSelectionViews();
    setNeedsLayout();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    updateSelectionViews();
}

void TableViewCell::setSelected(bool selected, bool)
{
    m_selected = selected;
    updateSelectionViews();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    m_highlighted = highlighted;
    updateSelectionViews();
}

// Example: style Gray, highlighted, no selected background. `show` is true, so the grey view is
// created below the content view and shown, and the normal background is hidden. After
// unhighlighting, `show` is false, so grey is hidden and the background returns.
void TableViewCell::updateSelectionViews()
{
    const bool show = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None;
    View *const background = m_backgrounds.background();
    View *const selectedBackground = m_backgrounds.selectedBackground();
    View *selectedView = selectedBackground;
    if (!selectedView && show) {
        if (!m_defaultSelectedBackground) {
            m_defaultSelectedBackground = new View(bounds());
            m_defaultSelectedBackground->setBackgroundColor(kSelectedGray);
            m_defaultSelectedBackground->setUserInteractionEnabled(false);
            insertSubviewBelow(m_defaultSelectedBackground, m_contentView);
        }
        selectedView = m_defaultSelectedBackground;
    }
    // The grey view stays hidden whenever a custom selected background exists, even if grey was
    // made earlier.
    if (m_defaultSelectedBackground)
        m_defaultSelectedBackground->setHidden(!show || selectedBackground);
    if (selectedBackground)
        selectedBackground->setHidden(!show);
    if (background)
        background->setHidden(show);
}

void TableViewCell::setEditing(bool editing, bool)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    // Leaving editing drops any swipe or confirmation. The immediate `layoutIfNeeded` applies the
    // indent and accessory visibility at once.
    if (!editing && (m_confirming || m_swipe != 0))
        hideDeleteConfirmation(false);
    if (m_editingControl)
        m_editingControl->setHidden(!(m_editing && m_editingStyle == EditingStyle::Delete));
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::setEditingStyle(EditingStyle style)
{
    m_editingStyle = style;
    // The control is made once, on the first Delete style, and is afterwards only hidden or shown.
    // `m_table` is checked because the cell may not be in a table.
    if (style == EditingStyle::Delete && !m_editingControl) {
        m_editingControl = new DeleteControl;
        m_editingControl->addTapAction([this] {
            if (m_table)
                m_table->cellEditingControlTapped(this);
        });
        addSubview(m_editingControl);
    }
    if (m_editingControl)
        m_editingControl->setHidden(!(m_editing && style == EditingStyle::Delete));
    setNeedsLayout();
}

Button *TableViewCell::ensureDeleteButton(const QString &title)
{
    // The button and its tap handler are created once; the title is replaced on every call.
    if (!m_deleteButton) {
        m_deleteButton = new Button;
        m_deleteButton->setBackgroundColor(kDeleteRed);
        m_deleteButton->setTitleColor(Color::whiteColor());
        m_deleteButton->setFont(Font::systemFont(17));
        m_deleteButton->addTarget(Control::TouchUpInside, [this](Control *) {
            if (m_table)
                m_table->cellDeleteConfirmed(this);
        });
        addSubview(m_deleteButton);
    }
    m_deleteButton->setTitle(title);
    return m_deleteButton;
}

void TableViewCell::showDeleteConfirmation(const QString &title, bool)
{
    ensureDeleteButton(title);
    m_confirming = true;
    // Confirming means a full-width swipe: content shifts left by 82 and the button fills the
    // right 82.
    m_swipe = kDeleteButtonWidth;
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation(bool)
{
    m_confirming = false;
    m_swipe = 0;
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::setSwipeOffset(qreal offset, const QString &title)
{
    ensureDeleteButton(title);
    // Negative drags are clamped to 0, which leaves everything in place. This only moves the
    // button and does not set `m_confirming`.
    m_swipe = std::max<qreal>(0, offset);
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::setSeparator(bool shown, const Color &color, qreal insetLeft, qreal insetRight)
{
    m_separatorShown = shown;
    m_separatorLeft = insetLeft;
    m_separatorRight = insetRight;
    m_separator->setBackgroundColor(color);
    m_separator->setHidden(!shown);
    setNeedsLayout();
}

QSizeF TableViewCell::accessorySize() const
{
    // Empty while editing, so the content view runs to the right edge. A custom accessory view's
    // frame size wins over the standard size.
    if (m_editing)
        return {};
    if (m_accessoryView)
        return m_accessoryView->frame().size();
    return StandardAccessory::sizeFor(m_accessoryType);
}

QString TableViewCell::shownText() const
{
    return {};
}

void TableViewCell::layoutSubviews()
{
    const QRectF b(QPointF(), frame().size());
    // The separator's 0.5 comes off the bottom. For a 44-high row, h = 43.5 and the separator is
    // framed at y 43.5, height 0.5.
    const qreal separatorHeight = m_separatorShown ? 0.5 : 0;
    const qreal h = b.height() - separatorHeight;
    const qreal indent = (m_editing && m_editingStyle != EditingStyle::None) ? kEditingIndent : 0;
    const QSizeF accessory = accessorySize();
    const qreal shift = -m_swipe;
    // Width 320 with a disclosure indicator (8 wide): 320 − 8 − 15 − 10 = 287 for the content.
    // Editing with Delete style: indent 38, empty accessory, so the content is at x 38 with width
    // 320 − 38 = 282.
    const qreal contentRight = accessory.isEmpty() ? b.width() : b.width() - accessory.width() - kMargin - 10;

    m_backgrounds.setFrames(b);
    if (m_defaultSelectedBackground)
        m_defaultSelectedBackground->setFrame(b);
    m_contentView->setFrame({indent + shift, 0, std::max<qreal>(0, contentRight - indent), h});
    if (View *acc = m_accessoryView ? m_accessoryView : m_standardAccessory) {
        acc->setHidden(m_editing);
        // Right-aligned a margin from the edge, centred vertically in `h`, and moved left by the
        // swipe like the content.
        acc->setFrame({b.width() - kMargin - accessory.width() + shift, (h - accessory.height()) / 2,
                       accessory.width(), accessory.height()});
    }
    if (m_editingControl)
        m_editingControl->setFrame(
            {8 + shift, (h - kEditingControlSize) / 2, kEditingControlSize, kEditingControlSize});
    if (m_deleteButton) {
        m_deleteButton->setHidden(m_swipe <= 0);
        // The button fills the strip the swipe uncovers. Width 320 with swipe 82 puts it at x 238,
        // width 82.
        m_deleteButton->setFrame({b.width() - m_swipe, 0, m_swipe, h});
    }
    m_separator->setFrame({m_separatorLeft, h,
                           std::max<qreal>(0, b.width() - m_separatorLeft - m_separatorRight),
                           separatorHeight});
    // Standard views are framed in the content view's own coordinates, so the indent and swipe do
    // not reach them.
    layoutStandardViews(QRectF(QPointF(), m_contentView->frame().size()));
}

void TableViewCell::layoutStandardViews(const QRectF &content)
{
    // An image with a picture gets its natural size at the left margin, centred vertically, and
    // the text moves past it. A 29-wide image gives x = 15 + 29 + 15 = 59. Without a picture the
    // image view collapses to zero and takes no space.
    qreal x = kMargin;
    if (m_imageView && !m_imageView->image().isNull()) {
        const QSizeF size = m_imageView->image().size();
        m_imageView->setFrame({kMargin, (content.height() - size.height()) / 2, size.width(), size.height()});
        x = kMargin + size.width() + kMargin;
    } else if (m_imageView) {
        m_imageView->setFrame({kMargin, 0, 0, 0});
    }
    const qreal right = content.width() - kMargin;
    switch (m_style) {
    case Style::Default:
        if (m_textLabel)
            m_textLabel->setFrame({x, 0, std::max<qreal>(0, right - x), content.height()});
        break;
    // Title and detail are stacked and centred as a block. An empty detail gets height 0, so the
    // title alone is centred.
    case Style::Subtitle: {
        const qreal textH = m_textLabel ? m_textLabel->sizeThatFits({0, 0}).height() : 0;
        const qreal detailH = m_detailLabel && !m_detailLabel->text().isEmpty()
                                  ? m_detailLabel->sizeThatFits({0, 0}).height()
                                  : 0;
        const qreal top = (content.height() - textH - detailH) / 2;
        if (m_textLabel)
            m_textLabel->setFrame({x, top, std::max<qreal>(0, right - x), textH});
        if (m_detailLabel)
            m_detailLabel->setFrame({x, top + textH, std::max<qreal>(0, right - x), detailH});
        break;
    }
    // The detail takes its fitted width, capped at the space left, right-aligned. The title gets
    // the rest minus a 6 gap.
    case Style::Value1: {
        const qreal detailW =
            m_detailLabel ? std::min(m_detailLabel->sizeThatFits({0, 0}).width(), right - x) : 0;
        if (m_detailLabel)
            m_detailLabel->setFrame({right - detailW, 0, detailW, content.height()});
        if (m_textLabel)
            m_textLabel->setFrame({x, 0, std::max<qreal>(0, right - detailW - x - 6), content.height()});
        break;
    }
    // The title has a fixed width of 67 at the margin and ignores the image offset. The detail
    // starts at 15 + 67 + 6 = 88.
    case Style::Value2: {
        constexpr qreal kTitleWidth = 67;
        if (m_textLabel)
            m_textLabel->setFrame({kMargin, 0, kTitleWidth, content.height()});
        const qreal detailX = kMargin + kTitleWidth + 6;
        if (m_detailLabel)
            m_detailLabel->setFrame({detailX, 0, std::max<qreal>(0, right - detailX), content.height()});
        break;
    }
    }
}

} // namespace pf
