// A modal alert over the whole window: a title, a message, an optional text field and buttons. The
// cancel button has index 0 and the others follow from 1 in the order given (from 0 without a cancel
// button). Two buttons sit side by side, cancel on the left; more are stacked with cancel last.
// Shown, it belongs to the window and deletes itself after it is dismissed.
#pragma once

#include "platform/ui/ModalButtonView.h"

namespace pf {

class AlertView;
class Label;
class TextField;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView *, int /*buttonIndex*/) {}
    virtual void willDismissWithButtonIndex(AlertView *, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(AlertView *, int /*buttonIndex*/) {}
};

class AlertView : public ModalButtonView<AlertView, AlertViewDelegate> {
    Q_OBJECT
public:
    enum class Style { Default, PlainTextInput, SecureTextInput };

    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});
    ~AlertView() override;

    QString title() const;
    void setTitle(const QString &title);
    QString message() const;
    void setMessage(const QString &message);

    // -1 when there are no other buttons.
    int firstOtherButtonIndex() const;

    Style alertViewStyle() const { return m_style; }
    void setAlertViewStyle(Style style);
    // The text field of the input styles (index 0), or null.
    TextField *textFieldAtIndex(int index) const;

    // Shows the alert above everything in `window` (the key window when null).
    void show(Window *window = nullptr);

    View *hitTest(const QPointF &point) override;

protected:
    void layoutSubviews() override;
    void placeButton(int index, Button *button, View *line) override;
    void willRemove() override;

private:
    Style m_style = Style::Default;
    View *m_box = nullptr;
    Label *m_title = nullptr;
    Label *m_message = nullptr;
    TextField *m_field = nullptr;
};

} // namespace pf
