// Multi-line text, editable or read-only, with a placeholder shown while empty: a QPlainTextEdit inside
// the view. Focus and the keyboard work as for text fields.
#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/TextInputHost.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

class QPlainTextEdit;

namespace pf {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView *) { return true; }
    virtual void textViewDidBeginEditing(TextView *) {}
    virtual bool textViewShouldEndEditing(TextView *) { return true; }
    virtual void textViewDidEndEditing(TextView *) {}
    virtual bool textViewShouldChangeText(TextView *, int location, int length, const QString &replacement)
    {
        Q_UNUSED(location);
        Q_UNUSED(length);
        Q_UNUSED(replacement);
        return true;
    }
    virtual void textViewDidChange(TextView *) {}
};

class TextView : public View {
    Q_OBJECT
public:
    // The blank kept between the text and each edge of the view.
    static constexpr qreal kTextMargin = 4;

    explicit TextView(const QRectF &frame = {});
    ~TextView() override;

    // The size the whole text takes at the view's width, its margins included: the view's width and the
    // wrapped text's height (one line's when empty) plus the margins above and below.
    QSizeF contentSize() const;

    QString text() const;
    // Sets the text without telling the delegate.
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    // The placeholder's colour; none set gives the platform's light grey.
    std::optional<Color> placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const Color &color);
    Font font() const { return m_font; }
    void setFont(const Font &font);
    Color textColor() const { return m_textColor; }
    void setTextColor(const Color &color);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);

    TextViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TextViewDelegate *delegate) { m_delegate = delegate; }

    bool isEditing() const { return m_input->isEditing(); }
    bool canBecomeFirstResponder() const override { return m_editable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Shown directly above the keyboard while this input is first responder; the input owns it.
    View *inputAccessoryView() const { return m_input->accessoryView(); }
    void setInputAccessoryView(View *view) { m_input->setAccessoryView(view); }
    QString shownText() const override;
    QWidget *inputWidget() const override;
    QPlainTextEdit *textEdit() const { return m_edit; }

    void touchesEnded(const QPointF &point) override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void frameChanged() override;

private:
    friend class TextViewEdit;
    bool allowsChange(int location, int length, const QString &replacement);
    void applyStyle();

    QPlainTextEdit *m_edit = nullptr;
    std::unique_ptr<TextInputHost> m_input;
    TextViewDelegate *m_delegate = nullptr;
    Font m_font = Font::systemFont(12);
    Color m_textColor = Color::black();
    std::optional<Color> m_placeholderColor;
    bool m_editable = true;
};

} // namespace pf
