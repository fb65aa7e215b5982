// A modal sheet of buttons rising from the bottom of the window. Indexes follow the order given: the
// destructive button first, then the others, then cancel; buttons added later follow those. The cancel
// button stands apart at the bottom, and a tap on the dimmed window outside the sheet counts as cancel.
// Shown, it belongs to the window and deletes itself after it is dismissed.
#pragma once

#include "platform/ui/ModalButtonView.h"

namespace pf {

class ActionSheet;
class Label;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet *, int /*buttonIndex*/) {}
    virtual void willDismissWithButtonIndex(ActionSheet *, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(ActionSheet *, int /*buttonIndex*/) {}
};

class ActionSheet : public ModalButtonView<ActionSheet, ActionSheetDelegate> {
    Q_OBJECT
public:
    ActionSheet(const QString &title, ActionSheetDelegate *delegate, const QString &cancelButtonTitle,
                const QString &destructiveButtonTitle, const QStringList &otherButtonTitles = {});
    ~ActionSheet() override;

    QString title() const;
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    int firstOtherButtonIndex() const;

    // Shows the sheet at the bottom of the window that holds `view` (the key window when null).
    void showInView(View *view);

    void touchesEnded(const QPointF &point) override;
    void touchesBegan(const QPointF &) override {}
    void touchesMoved(const QPointF &) override {}
    void touchesCancelled() override {}

protected:
    void layoutSubviews() override;
    void placeButton(int index, Button *button, View *line) override;

private:
    int m_destructiveIndex = -1;
    View *m_group = nullptr;
    Label *m_title = nullptr;
};

} // namespace pf
