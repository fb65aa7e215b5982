// A modal sheet of buttons rising from the bottom of the window. Indexes follow the order given: the
// destructive button first, then the others, then cancel; buttons added later follow those. The cancel
// button stands apart at the bottom, and a tap on the dimmed window outside the sheet counts as cancel.
// Shown, it belongs to the window and deletes itself after it is dismissed.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>
#include <QStringList>
#include <functional>

namespace pf {

class ActionSheet;
class Button;
class Label;
class Window;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet *, int /*buttonIndex*/) {}
    virtual void willDismissWithButtonIndex(ActionSheet *, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(ActionSheet *, int /*buttonIndex*/) {}
};

class ActionSheet : public View {
    Q_OBJECT
public:
    ActionSheet(const QString &title, ActionSheetDelegate *delegate, const QString &cancelButtonTitle,
                const QString &destructiveButtonTitle, const QStringList &otherButtonTitles = {});
    ~ActionSheet() override;

    QString title() const;
    // Not owned. A delegate that is also a QObject is not called once it is gone.
    ActionSheetDelegate *delegate() const { return m_delegate; }
    void setDelegate(ActionSheetDelegate *delegate);
    std::function<void(int buttonIndex)> clicked;

    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_titles.size()); }
    QString buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_cancelIndex; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    int firstOtherButtonIndex() const;
    Button *buttonAtIndex(int index) const;

    // Shows the sheet at the bottom of the window that holds `view` (the key window when null).
    void showInView(View *view);
    bool isVisible() const { return m_shown; }
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

    void touchesEnded(const QPointF &point) override;
    void touchesBegan(const QPointF &) override {}
    void touchesMoved(const QPointF &) override {}
    void touchesCancelled() override {}

protected:
    void layoutSubviews() override;

private:
    bool delegateAlive() const;
    void buttonTapped(int index);
    void finish(int index);
    void rebuildButtons();

    QStringList m_titles;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    ActionSheetDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    View *m_group = nullptr;
    Label *m_title = nullptr;
    std::vector<Button *> m_buttons;
    std::vector<View *> m_lines;
    bool m_shown = false;
    bool m_finished = false;
};

} // namespace pf
