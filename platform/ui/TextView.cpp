/*
 * Builds a multi-line text view on a QPlainTextEdit subclass that TextInputHost hosts. Each key
 * press in the edit becomes a change of the form (location, length, replacement), and the delegate
 * may refuse it before Qt applies it. setText blocks the edit's signals, so it reaches neither
 * that check nor textViewDidChange. The responder overrides go through TextInputHost with the
 * delegate's should-begin and should-end answers, and the did-become and did-resign hooks move
 * focus and tell the delegate. Every change of font, text colour or placeholder colour reapplies
 * the whole style.
 */
#include "platform/ui/TextView.h"

#include "platform/ui/TextMeasurer.h"

#include <QClipboard>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace pf {

class TextViewEdit : public QPlainTextEdit {
public:
    explicit TextViewEdit(TextView *view) : m_view(view) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // A read-only edit lets every key through, since it cannot change the text.
        if (isReadOnly())
            return QPlainTextEdit::keyPressEvent(event);
        QTextCursor cursor = textCursor();
        int location = cursor.selectionStart();
        // location and length describe the selected range, or an empty range at the caret when
        // nothing is selected.
        int length = cursor.selectionEnd() - cursor.selectionStart();
        QString replacement;
        if (event->matches(QKeySequence::Paste)) {
            replacement = QGuiApplication::clipboard()->text();
        } else if (event->matches(QKeySequence::Cut)) {
            // With no selection, Cut removes nothing, so the key is dropped. Otherwise the change
            // removes the selection with an empty replacement.
            if (!length)
                return;
        } else if (event->key() == Qt::Key_Backspace) {
            if (!length) {
                if (location == 0)
                    return;
                // With no selection, Backspace removes the character before the caret: a caret at
                // 5 gives location 4 and length 1. A caret at 0 has nothing to remove.
                location -= 1;
                length = 1;
            }
        } else if (event->key() == Qt::Key_Delete) {
            if (!length) {
                // Delete removes the character after the caret, and it has nothing to remove when
                // the caret is at the end of the text.
                if (location >= int(toPlainText().size()))
                    return;
                length = 1;
            }
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            replacement = QStringLiteral("\n");
        } else if (!event->text().isEmpty() && event->text().front().isPrint()) {
            replacement = event->text();
        } else {
            // Keys that change no text, such as arrows, go straight to Qt without asking the
            // delegate.
            return QPlainTextEdit::keyPressEvent(event);
        }
        // When the delegate refuses, the key is swallowed and the text stays as it is.
        if (!m_view->allowsChange(location, length, replacement))
            return;
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    TextView *m_view;
};

QSizeF TextView::contentSize() const
{
    const qreal width = frame().width();
    // A single space stands in for empty text so that the height is one line's.
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    const QSizeF size = TextMeasurer::shared().measure(
        shown, m_font, QSizeF(std::max<qreal>(0, width - 2 * kTextMargin), 0), true);
    return QSizeF(width, size.height() + 2 * kTextMargin);
}

TextView::TextView(const QRectF &frame) : View(frame)
{
    // The edit is created with no parent; TextInputHost puts it in the proxy, which deletes it
    // later.
    m_edit = new TextViewEdit(this);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->document()->setDocumentMargin(kTextMargin);
    m_input = std::make_unique<TextInputHost>(this, m_edit);
    QObject::connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        // Only changes made while editing reach the delegate.
        if (m_delegate && isEditing())
            m_delegate->textViewDidChange(this);
    });
    applyStyle();
    // A virtual call made in View's constructor reaches only the base version, so this class sizes
    // the proxy to the first frame itself.
    frameChanged();
}

TextView::~TextView() = default;

QString TextView::text() const
{
    return m_edit->toPlainText();
}

void TextView::setText(const QString &text)
{
    const QSignalBlocker block(m_edit);
    m_edit->setPlainText(text);
    // The proxy is repainted at once, because the edit's signals were blocked.
    m_input->proxy()->update();
}

QString TextView::placeholder() const
{
    return m_edit->placeholderText();
}

void TextView::setPlaceholder(const QString &placeholder)
{
    m_edit->setPlaceholderText(placeholder);
    m_input->proxy()->update();
}

void TextView::setPlaceholderColor(const Color &color)
{
    m_placeholderColor = color;
    applyStyle();
}

void TextView::setFont(const Font &font)
{
    m_font = font;
    applyStyle();
}

void TextView::setTextColor(const Color &color)
{
    m_textColor = color;
    applyStyle();
}

void TextView::setEditable(bool editable)
{
    m_editable = editable;
    m_edit->setReadOnly(!editable);
    if (!editable && isFirstResponder())
        resignFirstResponder();
}

void TextView::applyStyle()
{
    m_input->applyStyle(m_font, m_textColor);
    // This runs after TextInputHost has set its fixed grey, so a chosen colour replaces the grey
    // and no choice keeps it.
    if (m_placeholderColor) {
        QPalette palette = m_edit->palette();
        palette.setColor(QPalette::PlaceholderText, m_placeholderColor->toQColor());
        m_edit->setPalette(palette);
    }
    m_input->proxy()->update();
}

void TextView::frameChanged()
{
    // The proxy covers the whole view in the view's own coordinates.
    m_input->proxy()->setGeometry(QRectF(QPointF(), frame().size()));
}

bool TextView::allowsChange(int location, int length, const QString &replacement)
{
    return !m_delegate || m_delegate->textViewShouldChangeText(this, location, length, replacement);
}

bool TextView::becomeFirstResponder()
{
    return m_input->becomeFirstResponder(
        [this] { return !m_delegate || m_delegate->textViewShouldBeginEditing(this); });
}

bool TextView::resignFirstResponder()
{
    return m_input->resignFirstResponder(
        [this] { return !m_delegate || m_delegate->textViewShouldEndEditing(this); });
}

void TextView::didBecomeFirstResponder()
{
    m_input->beginEditing();
    // The caret starts at the end of the text whenever editing begins.
    m_edit->moveCursor(QTextCursor::End);
    if (m_delegate)
        m_delegate->textViewDidBeginEditing(this);
}

void TextView::didResignFirstResponder()
{
    m_input->endEditing();
    if (m_delegate)
        m_delegate->textViewDidEndEditing(this);
}

void TextView::touchesEnded(const QPointF &point)
{
    // This override does not call View::touchesEnded, so the touch does not reach the superview.
    if (m_editable && bounds().contains(point))
        becomeFirstResponder();
}

QString TextView::shownText() const
{
    return text().isEmpty() ? placeholder() : text();
}

QWidget *TextView::inputWidget() const
{
    return m_edit;
}

} // namespace pf
