/*
 * Builds an alert as a centred, rounded box on a dimmed ModalButtonView, with the title, message,
 * optional text field and buttons all placed in m_box. layoutSubviews measures the labels, places
 * the field, then lays the buttons out side by side or stacked. It sizes the box to the content
 * height and centres it in the window. show presents the alert and focuses the field, and
 * willRemove makes the field resign again. hitTest makes the dim layer swallow touches that land
 * outside the box.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <algorithm>

namespace pf {

namespace {

constexpr qreal kWidth = 270;
constexpr qreal kButtonHeight = 44;
constexpr qreal kMargin = 16;
constexpr qreal kFieldHeight = 29;
const Color kTint = Color::rgb255(0, 122, 255);

} // namespace

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
{
    setBackgroundColor(Color::white(0, 0.4f));
    m_box = new View;
    m_box->setBackgroundColor(Color::white(0.97f));
    m_box->setCornerRadius(7);
    m_box->setClipsToBounds(true);
    addSubview(m_box);
    m_title = new Label({}, title);
    m_title->setFont(Font::boldSystemFont(17));
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->setNumberOfLines(0);
    m_box->addSubview(m_title);
    m_message = new Label({}, message);
    m_message->setFont(Font::systemFont(14));
    m_message->setTextAlignment(Qt::AlignHCenter);
    m_message->setNumberOfLines(0);
    m_box->addSubview(m_message);
    setDelegate(delegate);
    if (!cancelButtonTitle.isEmpty()) {
        m_titles.append(cancelButtonTitle);
        // Cancel is appended first, so it is always index 0 and the other buttons start at 1.
        m_cancelIndex = 0;
    }
    m_titles.append(otherButtonTitles);
    rebuildButtons();
}

AlertView::~AlertView() = default;

QString AlertView::title() const
{
    return m_title->text();
}

void AlertView::setTitle(const QString &title)
{
    m_title->setText(title);
    setNeedsLayout();
}

QString AlertView::message() const
{
    return m_message->text();
}

void AlertView::setMessage(const QString &message)
{
    m_message->setText(message);
    setNeedsLayout();
}

int AlertView::firstOtherButtonIndex() const
{
    // Example: with cancel plus "OK" and "More", the result is 1; with cancel only, first is 1 but
    // there is only one title, so the result is -1.
    const int first = m_cancelIndex == 0 ? 1 : 0;
    return first < m_titles.size() ? first : -1;
}

void AlertView::setAlertViewStyle(Style style)
{
    m_style = style;
    if (style == Style::Default) {
        // Leaving an input style deletes the field; switching between plain and secure keeps the
        // same field object.
        delete m_field;
        m_field = nullptr;
    } else {
        if (!m_field) {
            m_field = new TextField;
            m_field->setBackgroundColor(Color::whiteColor());
            m_field->setBorderWidth(0.5);
            m_field->setBorderColor(Color::white(0, 0.25f));
            m_field->setFont(Font::systemFont(13));
            m_box->addSubview(m_field);
        }
        m_field->setSecureTextEntry(style == Style::SecureTextInput);
    }
    setNeedsLayout();
}

TextField *AlertView::textFieldAtIndex(int index) const
{
    // Only index 0 exists, and it is null in the Default style.
    return index == 0 ? m_field : nullptr;
}

void AlertView::placeButton(int index, Button *button, View *line)
{
    button->setTitleColor(kTint);
    // Cancel differs from the other buttons only in its bold font; all buttons share one tint.
    button->setFont(index == m_cancelIndex ? Font::boldSystemFont(17) : Font::systemFont(17));
    m_box->addSubview(button);
    m_box->addSubview(line);
}

void AlertView::layoutSubviews()
{
    const QSizeF size = frame().size();
    const qreal inner = kWidth - 2 * kMargin;
    // Vertical spacing: 19 points above the title, 4 between title and message, 12 before the
    // field and 19 before the buttons.
    qreal y = 19;
    if (!m_title->text().isEmpty()) {
        const qreal h = m_title->sizeThatFits({inner, 0}).height();
        m_title->setFrame({kMargin, y, inner, h});
        y += h + 4;
    }
    if (!m_message->text().isEmpty()) {
        const qreal h = m_message->sizeThatFits({inner, 0}).height();
        m_message->setFrame({kMargin, y, inner, h});
        y += h;
    }
    if (m_field) {
        y += 12;
        m_field->setFrame({kMargin, y, inner, kFieldHeight});
        y += kFieldHeight;
    }
    y += 19;
    // Display order: two buttons side by side (cancel left), else a stack with cancel last.
    std::vector<int> order;
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        if (i != m_cancelIndex)
            order.push_back(i);
    }
    // Example: cancel 0 with one other button gives order [0, 1], cancel on the left; with two
    // others the order is [1, 2, 0], cancel at the bottom.
    if (m_cancelIndex >= 0 && m_cancelIndex < int(m_buttons.size())) {
        if (m_buttons.size() == 2)
            order.insert(order.begin(), m_cancelIndex);
        else
            order.push_back(m_cancelIndex);
    }
    if (order.size() == 2) {
        for (int k = 0; k < 2; ++k) {
            const int i = order[size_t(k)];
            m_buttons[size_t(i)]->setFrame({k * kWidth / 2, y, kWidth / 2, kButtonHeight});
            // In the pair layout the first line spans the full width above both buttons, and the
            // second is a vertical divider between them.
            m_lines[size_t(i)]->setFrame(k == 0 ? QRectF(0, y, kWidth, 0.5)
                                                : QRectF(kWidth / 2, y, 0.5, kButtonHeight));
        }
        y += kButtonHeight;
    } else {
        for (int i : order) {
            m_lines[size_t(i)]->setFrame({0, y, kWidth, 0.5});
            m_buttons[size_t(i)]->setFrame({0, y, kWidth, kButtonHeight});
            y += kButtonHeight;
        }
    }
    // Example: y = 150 in a 320 by 568 window puts the box at (25, 209).
    m_box->setFrame({(size.width() - kWidth) / 2, (size.height() - y) / 2, kWidth, y});
}

void AlertView::show(Window *window)
{
    if (!window)
        window = Window::keyWindow();
    // If presenting fails, the field is not focused.
    if (!present(window))
        return;
    if (m_field)
        m_field->becomeFirstResponder();
}

View *AlertView::hitTest(const QPointF &point)
{
    // The dimmed window behind the alert takes every touch.
    View *hit = View::hitTest(point);
    // A point inside the alert that hits no subview returns the alert itself, so while it is
    // visible touches never reach views behind it.
    return hit ? hit : (isVisible() && pointInside(point) ? this : nullptr);
}

void AlertView::willRemove()
{
    // The field gives up first responder before the alert leaves the window.
    if (m_field)
        m_field->resignFirstResponder();
}

} // namespace pf
