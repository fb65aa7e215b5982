/*
 * Builds an action sheet on ModalButtonView. The constructor makes a rounded group holding the
 * title, and records the destructive and cancel indexes from the order in which titles are
 * appended. placeButton puts every non-cancel button and separator in the group, but the cancel
 * button on the sheet itself. layoutSubviews stacks the title and buttons from the top of the
 * group, then anchors the group just above the cancel button at the window's bottom. showInView
 * picks a window, ends editing there and presents. A touch outside both the group and the cancel
 * button chooses cancel.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/Label.h"

namespace pf {

namespace {

constexpr qreal kMargin = 8;
constexpr qreal kButtonHeight = 44;
const Color kTint = Color::rgb255(0, 122, 255);
const Color kDestructive = Color::rgb255(255, 59, 48);
const Color kGroup = Color::white(0.97f);

} // namespace

ActionSheet::ActionSheet(const QString &title, ActionSheetDelegate *delegate,
                         const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                         const QStringList &otherButtonTitles)
{
    setBackgroundColor(Color::white(0, 0.4f));
    m_group = new View;
    m_group->setBackgroundColor(kGroup);
    m_group->setCornerRadius(4);
    m_group->setClipsToBounds(true);
    addSubview(m_group);
    m_title = new Label({}, title);
    m_title->setFont(Font::systemFont(13));
    m_title->setTextColor(Color::rgb255(143, 143, 143));
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->setNumberOfLines(0);
    m_group->addSubview(m_title);
    setDelegate(delegate);
    if (!destructiveButtonTitle.isEmpty()) {
        // Indexes follow append order: with a destructive title it gets 0, two other titles get 1
        // and 2, and cancel gets 3.
        m_destructiveIndex = int(m_titles.size());
        m_titles.append(destructiveButtonTitle);
    }
    m_titles.append(otherButtonTitles);
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = int(m_titles.size());
        m_titles.append(cancelButtonTitle);
    }
    rebuildButtons();
}

ActionSheet::~ActionSheet() = default;

QString ActionSheet::title() const
{
    return m_title->text();
}

int ActionSheet::firstOtherButtonIndex() const
{
    // Returns the lowest index that is neither cancel nor destructive; when only those two exist
    // the result is -1.
    for (int i = 0; i < m_titles.size(); ++i) {
        if (i != m_cancelIndex && i != m_destructiveIndex)
            return i;
    }
    return -1;
}

void ActionSheet::placeButton(int index, Button *button, View *line)
{
    button->setTitleColor(index == m_destructiveIndex ? kDestructive : kTint);
    button->setFont(index == m_cancelIndex ? Font::boldSystemFont(21) : Font::systemFont(21));
    // Cancel goes on the sheet rather than in the group, so it can sit apart below the group with
    // its own background and corners.
    if (index == m_cancelIndex) {
        button->setBackgroundColor(kGroup);
        button->setCornerRadius(4);
        addSubview(button);
    } else {
        m_group->addSubview(button);
    }
    m_group->addSubview(line);
    // Cancel's separator is hidden because the cancel button has no neighbour inside the group.
    line->setHidden(index == m_cancelIndex);
}

void ActionSheet::layoutSubviews()
{
    const QSizeF size = frame().size();
    const qreal width = size.width() - 2 * kMargin;
    qreal y = 0;
    // The title gets 14 points above and below it: a 20-point-high title puts the first button at
    // y = 48.
    if (!m_title->text().isEmpty()) {
        const qreal h = m_title->sizeThatFits({width - 2 * kMargin, 0}).height();
        m_title->setFrame({kMargin, 14, width - 2 * kMargin, h});
        y = h + 28;
    }
    // The top separator is hidden only when no title sits above the first button.
    bool first = y == 0;
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        if (i == m_cancelIndex)
            continue;
        m_lines[size_t(i)]->setHidden(first);
        m_lines[size_t(i)]->setFrame({0, y, width, 0.5});
        m_buttons[size_t(i)]->setFrame({0, y, width, kButtonHeight});
        y += kButtonHeight;
        first = false;
    }
    // Example: a 568-point-high sheet with a cancel button and y = 136 gives a group top of 568 -
    // 8 - 52 - 136 = 372.
    const qreal cancelBlock = m_cancelIndex >= 0 ? kButtonHeight + kMargin : 0;
    const qreal groupTop = size.height() - kMargin - cancelBlock - y;
    m_group->setFrame({kMargin, groupTop, width, y});
    // With no title and no non-cancel buttons, y stays 0 and the empty group is hidden.
    m_group->setHidden(y == 0);
    if (m_cancelIndex >= 0)
        m_buttons[size_t(m_cancelIndex)]->setFrame(
            {kMargin, size.height() - kMargin - kButtonHeight, width, kButtonHeight});
}

void ActionSheet::showInView(View *view)
{
    Window *window = view ? view->window() : nullptr;
    if (!window)
        window = Window::keyWindow();
    // Nothing happens without a window, or when the sheet is already visible.
    if (!window || isVisible())
        return;
    // Editing ends before presenting, so any first responder in the window resigns before the
    // sheet covers it.
    window->endEditing(true);
    present(window);
}

void ActionSheet::touchesEnded(const QPointF &point)
{
    // Only a touch on the dimmed window itself; buttons take their own.
    const bool outside = !m_group->frame().contains(point) &&
                         !(m_cancelIndex >= 0 && m_buttons[size_t(m_cancelIndex)]->frame().contains(point));
    // Without a cancel button, taps outside the sheet do nothing.
    if (outside && m_cancelIndex >= 0)
        buttonTapped(m_cancelIndex);
}

} // namespace pf
