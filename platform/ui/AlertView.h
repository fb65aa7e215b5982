// A modal alert over the whole window: a title, a message, an optional text field and buttons. The
// cancel button has index 0 and the others follow from 1 in the order given (from 0 without a cancel
// button). Two buttons sit side by side, cancel on the left; more are stacked with cancel last.
// Shown, it belongs to the window and deletes itself after it is dismissed.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>
#include <QStringList>
#include <functional>

namespace pf {

class AlertView;
class Button;
class Label;
class TextField;
class Window;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView *, int /*buttonIndex*/) {}
    virtual void willDismissWithButtonIndex(AlertView *, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(AlertView *, int /*buttonIndex*/) {}
};

class AlertView : public View {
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

    // Not owned. A delegate that is also a QObject is not called once it is gone.
    AlertViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(AlertViewDelegate *delegate);
    // Called with the button's index after the delegate's clickedButtonAtIndex.
    std::function<void(int buttonIndex)> clicked;

    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_titles.size()); }
    QString buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_cancelIndex; }
    // -1 when there are no other buttons.
    int firstOtherButtonIndex() const;

    Style alertViewStyle() const { return m_style; }
    void setAlertViewStyle(Style style);
    // The text field of the input styles (index 0), or null.
    TextField *textFieldAtIndex(int index) const;

    // Shows the alert above everything in `window` (the key window when null).
    void show(Window *window = nullptr);
    bool isVisible() const { return m_shown; }
    // As if the button had been tapped, without the click callback.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    // The button view for `index`, for drivers and tests.
    Button *buttonAtIndex(int index) const;

    View *hitTest(const QPointF &point) override;

protected:
    void layoutSubviews() override;

private:
    bool delegateAlive() const;
    void buttonTapped(int index);
    void finish(int index);
    void rebuildButtons();

    QStringList m_titles;
    int m_cancelIndex = -1;
    Style m_style = Style::Default;
    AlertViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    View *m_box = nullptr;
    Label *m_title = nullptr;
    Label *m_message = nullptr;
    TextField *m_field = nullptr;
    std::vector<Button *> m_buttons;
    std::vector<View *> m_lines;
    bool m_shown = false;
    bool m_finished = false;
};

} // namespace pf
