#include "platform/ui/ActionSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace pf {

namespace {

constexpr qreal kMargin = 8;
constexpr qreal kButtonHeight = 44;
const Color kTint = Color::rgb255(0, 122, 255);
const Color kDestructive = Color::rgb255(255, 59, 48);
const Color kGroup = Color::white(0.97f);
const Color kLine = Color::white(0, 0.2f);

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

void ActionSheet::setDelegate(ActionSheetDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

bool ActionSheet::delegateAlive() const
{
    return m_delegate && (!m_delegateIsObject || m_delegateObject);
}

int ActionSheet::addButtonWithTitle(const QString &title)
{
    m_titles.append(title);
    rebuildButtons();
    return int(m_titles.size()) - 1;
}

QString ActionSheet::buttonTitleAtIndex(int index) const
{
    return index >= 0 && index < m_titles.size() ? m_titles[index] : QString();
}

int ActionSheet::firstOtherButtonIndex() const
{
    for (int i = 0; i < m_titles.size(); ++i) {
        if (i != m_cancelIndex && i != m_destructiveIndex)
            return i;
    }
    return -1;
}

Button *ActionSheet::buttonAtIndex(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)] : nullptr;
}

void ActionSheet::rebuildButtons()
{
    for (Button *button : m_buttons)
        delete button;
    for (View *line : m_lines)
        delete line;
    m_buttons.clear();
    m_lines.clear();
    for (int i = 0; i < m_titles.size(); ++i) {
        auto *button = new Button;
        button->setTitle(m_titles[i]);
        button->setTitleColor(i == m_destructiveIndex ? kDestructive : kTint);
        button->setFont(i == m_cancelIndex ? Font::boldSystemFont(21) : Font::systemFont(21));
        button->addTarget(Control::TouchUpInside, [this, i](Control *) { buttonTapped(i); });
        if (i == m_cancelIndex) {
            button->setBackgroundColor(kGroup);
            button->setCornerRadius(4);
            addSubview(button);
        } else {
            m_group->addSubview(button);
        }
        m_buttons.push_back(button);
        auto *line = new View;
        line->setBackgroundColor(kLine);
        line->setUserInteractionEnabled(false);
        m_group->addSubview(line);
        line->setHidden(i == m_cancelIndex);
        m_lines.push_back(line);
    }
    setNeedsLayout();
}

void ActionSheet::layoutSubviews()
{
    const QSizeF size = frame().size();
    const qreal width = size.width() - 2 * kMargin;
    qreal y = 0;
    if (!m_title->text().isEmpty()) {
        const qreal h = m_title->sizeThatFits({width - 2 * kMargin, 0}).height();
        m_title->setFrame({kMargin, 14, width - 2 * kMargin, h});
        y = h + 28;
    }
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
    const qreal cancelBlock = m_cancelIndex >= 0 ? kButtonHeight + kMargin : 0;
    const qreal groupTop = size.height() - kMargin - cancelBlock - y;
    m_group->setFrame({kMargin, groupTop, width, y});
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
    if (!window || m_shown)
        return;
    m_shown = true;
    window->endEditing(true);
    setFrame(window->bounds());
    window->addSubview(this);
    layoutIfNeeded();
}

void ActionSheet::touchesEnded(const QPointF &point)
{
    // Only a touch on the dimmed window itself; buttons take their own.
    const bool outside = !m_group->frame().contains(point) &&
                         !(m_cancelIndex >= 0 && m_buttons[size_t(m_cancelIndex)]->frame().contains(point));
    if (outside && m_cancelIndex >= 0)
        buttonTapped(m_cancelIndex);
}

void ActionSheet::buttonTapped(int index)
{
    if (m_finished)
        return;
    QPointer<ActionSheet> self(this);
    if (delegateAlive())
        m_delegate->clickedButtonAtIndex(this, index);
    if (self && clicked)
        clicked(index);
    if (self)
        finish(index);
}

void ActionSheet::dismissWithClickedButtonIndex(int buttonIndex, bool)
{
    finish(buttonIndex);
}

void ActionSheet::finish(int index)
{
    if (m_finished)
        return;
    m_finished = true;
    QPointer<ActionSheet> self(this);
    if (delegateAlive())
        m_delegate->willDismissWithButtonIndex(this, index);
    if (!self)
        return;
    removeFromSuperview();
    setHidden(true);
    m_shown = false;
    if (delegateAlive())
        m_delegate->didDismissWithButtonIndex(this, index);
    if (self)
        deleteLater();
}

} // namespace pf
