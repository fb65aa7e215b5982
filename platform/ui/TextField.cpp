/*
 * A one-line text field built on a QLineEdit subclass hosted through TextInputHost, plus a drawn
 * clear button at the right edge. Before the line edit applies a key or an input-method commit,
 * the subclass works out which UTF-16 range would be replaced and with what, and lets the field's
 * keyboard-type filter and the delegate veto it. Focus changes go through the input host with a
 * delegate check as a callback, and the did-begin and did-end hooks then update the clear button,
 * notify the delegate and send control actions. The frame reserves room for the clear button
 * whenever its mode is not Never.
 */
#include "platform/ui/TextField.h"

#include <QClipboard>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace pf {

namespace {

constexpr qreal kClearButtonSize = 19;
constexpr qreal kClearButtonMargin = 5;

class ClearButton : public Control {
public:
    // A round grey disc with a white cross, drawn at the fixed button size.
    ClearButton() : Control(QRectF(0, 0, kClearButtonSize, kClearButtonSize)) {}

protected:
    void draw(QPainter &painter, const QRectF &rect) override
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(178, 178, 178));
        painter.drawEllipse(rect.adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        const QRectF cross = rect.adjusted(6, 6, -6, -6);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
};

} // namespace

// The line edit asks the field before any key changes its text.
class TextFieldEdit : public QLineEdit {
public:
    explicit TextFieldEdit(TextField *field) : m_field(field) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return and Enter never reach the line edit; they go to the field's return handling only.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            m_field->returnPressed();
            return;
        }
        // The range a key would replace: the selection if any, else an empty range at the cursor.
        // selectionStart is -1 without a selection.
        const int selection = selectionStart();
        const int selected = hasSelectedText() ? int(selectedText().size()) : 0;
        const int cursor = cursorPosition();
        int location = selection >= 0 ? selection : cursor;
        int length = selected;
        QString replacement;
        if (event->matches(QKeySequence::Paste)) {
            replacement = QGuiApplication::clipboard()->text();
            // The delegate sees the pasted text with line feeds turned into spaces and carriage
            // returns removed.
            replacement.replace(u'\n', u' ').remove(u'\r');
        } else if (event->matches(QKeySequence::Cut)) {
            // Cut with nothing selected changes nothing, so the key is swallowed without asking.
            if (!selected) {
                event->accept();
                return;
            }
        } else if (event->key() == Qt::Key_Backspace) {
            if (!selected) {
                // Backspace at the start deletes nothing, so it passes through without asking the
                // delegate. Otherwise with "abc" and the cursor at 2 the delegate is asked about
                // location 1, length 1, replacement empty.
                if (cursor == 0)
                    return QLineEdit::keyPressEvent(event);
                location = cursor - 1;
                length = 1;
            }
        } else if (event->key() == Qt::Key_Delete) {
            if (!selected) {
                // Delete at the end likewise passes through; elsewhere it asks about the one unit
                // after the cursor.
                if (cursor >= int(text().size()))
                    return QLineEdit::keyPressEvent(event);
                location = cursor;
                length = 1;
            }
        } else if (!event->text().isEmpty() && event->text().front().isPrint()) {
            replacement = event->text();
            // The keyboard-type filter runs before the delegate is consulted.
            if (!m_field->allowsCharacters(replacement)) {
                event->accept();
                return;
            }
        } else {
            // Keys that neither insert nor remove text, such as arrows and other shortcuts, pass
            // through unchecked.
            return QLineEdit::keyPressEvent(event);
        }
        if (!m_field->allowsChange(location, length, replacement)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        // Only committed text is checked, and only by the delegate, not by the keyboard-type
        // filter; composing text passes through.
        if (!event->commitString().isEmpty()) {
            const int selection = selectionStart();
            const int location = selection >= 0 ? selection : cursorPosition();
            const int length = hasSelectedText() ? int(selectedText().size()) : 0;
            if (!m_field->allowsChange(location, length, event->commitString())) {
                event->accept();
                return;
            }
        }
        QLineEdit::inputMethodEvent(event);
    }

private:
    TextField *m_field;
};

TextField::TextField(const QRectF &frame) : Control(frame)
{
    auto *edit = new TextFieldEdit(this);
    m_edit = edit;
    m_edit->setFrame(false);
    m_input = std::make_unique<TextInputHost>(this, m_edit);
    // textEdited drives EditingChanged, while textChanged, which also fires on programmatic
    // changes, keeps the clear button in step.
    QObject::connect(m_edit, &QLineEdit::textEdited, this, [this] { sendActions(EditingChanged); });
    QObject::connect(m_edit, &QLineEdit::textChanged, this, [this] { updateClearButton(); });
    auto *clear = new ClearButton;
    clear->addTarget(TouchUpInside, [this](Control *) { clearPressed(); });
    clear->setHidden(true);
    addSubview(clear);
    m_clearButton = clear;
    // Styling and layout run last, once the clear button exists, since frameChanged positions it.
    applyStyle();
    frameChanged();
}

TextField::~TextField() = default;

QString TextField::text() const
{
    return m_edit->text();
}

void TextField::setText(const QString &text)
{
    // Blocking signals keeps this from sending EditingChanged, and also stops textChanged, so the
    // clear button is updated by hand.
    const QSignalBlocker block(m_edit);
    m_edit->setText(text);
    updateClearButton();
}

QString TextField::placeholder() const
{
    return m_edit->placeholderText();
}

void TextField::setPlaceholder(const QString &placeholder)
{
    m_edit->setPlaceholderText(placeholder);
}

void TextField::setFont(const Font &font)
{
    m_font = font;
    applyStyle();
}

void TextField::setTextColor(const Color &color)
{
    m_textColor = color;
    applyStyle();
}

void TextField::setTextAlignment(Qt::Alignment alignment)
{
    // Only horizontal bits are kept; text is always centred vertically.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    m_edit->setAlignment(m_alignment | Qt::AlignVCenter);
}

void TextField::setSecureTextEntry(bool secure)
{
    m_secure = secure;
    m_edit->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setClearButtonMode(ClearButtonMode mode)
{
    m_clearMode = mode;
    updateClearButton();
    frameChanged();
}

void TextField::applyStyle()
{
    m_input->applyStyle(m_font, m_textColor);
    m_edit->setAlignment(m_alignment | Qt::AlignVCenter);
}

void TextField::frameChanged()
{
    const QRectF rect = QRectF(QPointF(), frame().size());
    View *clear = m_clearButton;
    // With a 200×44 frame and a clear mode other than Never, 29 points are reserved: the line edit
    // is 171 wide and the button sits at x = 176, y = 12.5. The room stays reserved while the
    // button is hidden.
    const qreal reserve =
        m_clearMode == ClearButtonMode::Never ? 0 : kClearButtonSize + kClearButtonMargin * 2;
    m_input->proxy()->setGeometry(rect.adjusted(0, 0, -reserve, 0));
    if (clear) {
        clear->setFrame(QRectF(rect.right() - kClearButtonSize - kClearButtonMargin,
                               rect.top() + (rect.height() - kClearButtonSize) / 2, kClearButtonSize,
                               kClearButtonSize));
    }
}

void TextField::updateClearButton()
{
    if (!m_clearButton)
        return;
    bool shown = false;
    const bool hasText = !text().isEmpty();
    switch (m_clearMode) {
    case ClearButtonMode::Never:
        break;
    case ClearButtonMode::WhileEditing:
        shown = isEditing() && hasText;
        break;
    case ClearButtonMode::UnlessEditing:
        shown = !isEditing() && hasText;
        break;
    case ClearButtonMode::Always:
        shown = hasText;
        break;
    }
    m_clearButton->setHidden(!shown);
}

void TextField::stateChanged()
{
    // The line edit follows the control's enabled state.
    m_edit->setEnabled(isEnabled());
    Control::stateChanged();
}

QString TextField::textAfterChange(int location, int length, const QString &replacement) const
{
    QString result = text();
    // Out-of-range input is clamped: with "hello", location 10 becomes 5 and length 0, so the
    // replacement is appended.
    location = std::clamp(location, 0, int(result.size()));
    length = std::clamp(length, 0, int(result.size()) - location);
    return result.replace(location, length, replacement);
}

bool TextField::allowsChange(int location, int length, const QString &replacement)
{
    // With no delegate every change is allowed.
    return !m_delegate || m_delegate->textFieldShouldChangeCharacters(this, location, length, replacement);
}

bool TextField::allowsCharacters(const QString &text) const
{
    QString allowed;
    switch (m_keyboard) {
    case KeyboardType::NumberPad:
        allowed = QStringLiteral("0123456789");
        break;
    case KeyboardType::DecimalPad:
        allowed = QStringLiteral("0123456789.");
        break;
    case KeyboardType::PhonePad:
        allowed = QStringLiteral("0123456789+*#");
        break;
    default:
        return true;
    }
    // Checked per UTF-16 unit: "12" passes a number pad, "1a" does not; empty text passes.
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return allowed.contains(c); });
}

void TextField::returnPressed()
{
    // A delegate that answers false keeps the field from sending EditingDidEndOnExit.
    if (m_delegate && !m_delegate->textFieldShouldReturn(this))
        return;
    sendActions(EditingDidEndOnExit);
}

void TextField::clearPressed()
{
    if (m_delegate && !m_delegate->textFieldShouldClear(this))
        return;
    // Focus is requested before clearing, but the text is cleared even if focus is refused.
    if (!isEditing())
        becomeFirstResponder();
    m_edit->clear();
    // EditingChanged is sent here explicitly.
    sendActions(EditingChanged);
}

// Focus

bool TextField::becomeFirstResponder()
{
    // The delegate check is handed to the input host as a callback.
    return m_input->becomeFirstResponder(
        [this] { return !m_delegate || m_delegate->textFieldShouldBeginEditing(this); });
}

bool TextField::resignFirstResponder()
{
    return m_input->resignFirstResponder(
        [this] { return !m_delegate || m_delegate->textFieldShouldEndEditing(this); });
}

void TextField::didBecomeFirstResponder()
{
    m_input->beginEditing();
    // The cursor moves to the end without selecting, then the clear button is updated for the
    // while-editing modes before the delegate and targets hear of it.
    m_edit->end(false);
    updateClearButton();
    if (m_delegate)
        m_delegate->textFieldDidBeginEditing(this);
    sendActions(EditingDidBegin);
}

void TextField::didResignFirstResponder()
{
    // The selection is dropped before editing ends.
    m_edit->deselect();
    m_input->endEditing();
    updateClearButton();
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(this);
    sendActions(EditingDidEnd);
}

void TextField::touchesEnded(const QPointF &point)
{
    // Tracking is read before the base handler runs; focus is taken only for a tracked touch that
    // ends inside the bounds.
    const bool tracking = isTracking();
    Control::touchesEnded(point);
    if (tracking && bounds().contains(point))
        becomeFirstResponder();
}

QString TextField::shownText() const
{
    // An empty field reports its placeholder, so text lookups in tests find it by that.
    return text().isEmpty() ? placeholder() : text();
}

QWidget *TextField::inputWidget() const
{
    // The line edit is the widget key events are sent to.
    return m_edit;
}

} // namespace pf
