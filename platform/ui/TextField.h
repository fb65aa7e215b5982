// A one-line text input: a QLineEdit inside the view. Edits from keys pass the delegate's
// shouldChangeCharacters first; focus goes through becomeFirstResponder, which the delegate may refuse.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextInputHost.h"

#include <QPointer>
#include <memory>

class QLineEdit;

namespace pf {

class TextField;

enum class KeyboardType {
    Default,
    NumbersAndPunctuation,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad
};
enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };

// Every operation is optional; the defaults allow everything.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField *) { return true; }
    virtual void textFieldDidBeginEditing(TextField *) {}
    virtual bool textFieldShouldEndEditing(TextField *) { return true; }
    virtual void textFieldDidEndEditing(TextField *) {}
    // `location` and `length` are in UTF-16 units of the current text.
    virtual bool textFieldShouldChangeCharacters(TextField *, int location, int length,
                                                 const QString &replacement)
    {
        Q_UNUSED(location);
        Q_UNUSED(length);
        Q_UNUSED(replacement);
        return true;
    }
    virtual bool textFieldShouldClear(TextField *) { return true; }
    virtual bool textFieldShouldReturn(TextField *) { return true; }
};

class TextField : public Control {
    Q_OBJECT
public:
    enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };

    explicit TextField(const QRectF &frame = {});
    ~TextField() override;

    QString text() const;
    // Sets the text without editing events.
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    Font font() const { return m_font; }
    void setFont(const Font &font);
    Color textColor() const { return m_textColor; }
    void setTextColor(const Color &color);
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment);
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);
    ClearButtonMode clearButtonMode() const { return m_clearMode; }
    void setClearButtonMode(ClearButtonMode mode);
    // The number pads only offer their keys, so other characters are not typed.
    KeyboardType keyboardType() const { return m_keyboard; }
    void setKeyboardType(KeyboardType type) { m_keyboard = type; }
    ReturnKeyType returnKeyType() const { return m_returnKey; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKey = type; }
    // The field's text once `replacement` takes the place of [location, location + length).
    QString textAfterChange(int location, int length, const QString &replacement) const;

    TextFieldDelegate *delegate() const { return m_delegate; }
    void setDelegate(TextFieldDelegate *delegate) { m_delegate = delegate; }

    bool isEditing() const { return m_input->isEditing(); }
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Shown directly above the keyboard while this input is first responder; the input owns it.
    View *inputAccessoryView() const { return m_input->accessoryView(); }
    void setInputAccessoryView(View *view) { m_input->setAccessoryView(view); }

    QString shownText() const override;
    QWidget *inputWidget() const override;
    QLineEdit *lineEdit() const { return m_edit; }

    void touchesEnded(const QPointF &point) override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void frameChanged() override;
    void stateChanged() override;

private:
    friend class TextFieldEdit;
    bool allowsChange(int location, int length, const QString &replacement);
    bool allowsCharacters(const QString &text) const;
    void returnPressed();
    void clearPressed();
    void updateClearButton();
    void applyStyle();

    QLineEdit *m_edit = nullptr;
    std::unique_ptr<TextInputHost> m_input;
    View *m_clearButton = nullptr;
    TextFieldDelegate *m_delegate = nullptr;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::black();
    Qt::Alignment m_alignment = Qt::AlignLeft;
    KeyboardType m_keyboard = KeyboardType::Default;
    ReturnKeyType m_returnKey = ReturnKeyType::Default;
    ClearButtonMode m_clearMode = ClearButtonMode::Never;
    bool m_secure = false;
};

} // namespace pf
