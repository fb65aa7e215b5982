// What the alert and the action sheet share: a modal over the whole window with titled buttons and a
// delegate. The first tap or dismissal ends it: the delegate hears clicked (taps only), will-dismiss and
// did-dismiss with the button's index, and the view leaves the window and deletes itself; the window
// then takes no touch while it closes (Window::kSettleDuration). A delegate
// that is also a QObject is not called once it is gone. Where each button goes and which is cancel is
// the subclass's.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

namespace pf {

template <class Self, class Delegate> class ModalButtonView : public View {
public:
    // Not owned.
    Delegate *delegate() const { return m_delegate; }
    void setDelegate(Delegate *delegate)
    {
        m_delegate = delegate;
        m_delegateObject = dynamic_cast<QObject *>(delegate);
        m_delegateIsObject = m_delegateObject != nullptr;
    }
    // Called with the button's index after the delegate's clickedButtonAtIndex.
    std::function<void(int buttonIndex)> clicked;

    int addButtonWithTitle(const QString &title)
    {
        m_titles.append(title);
        rebuildButtons();
        return int(m_titles.size()) - 1;
    }
    int numberOfButtons() const { return int(m_titles.size()); }
    QString buttonTitleAtIndex(int index) const
    {
        return index >= 0 && index < m_titles.size() ? m_titles[index] : QString();
    }
    int cancelButtonIndex() const { return m_cancelIndex; }
    // The button view for `index`, for drivers and tests.
    Button *buttonAtIndex(int index) const
    {
        return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)] : nullptr;
    }

    bool isVisible() const { return m_shown; }
    // As if the button had been tapped, without the click callback.
    void dismissWithClickedButtonIndex(int buttonIndex, bool /*animated*/) { finish(buttonIndex); }

protected:
    // Covers `window` with the view; false when there is no window or it is shown already.
    bool present(Window *window)
    {
        if (!window || m_shown)
            return false;
        m_shown = true;
        setFrame(window->bounds());
        window->addOverlay(this);
        layoutIfNeeded();
        return true;
    }

    void buttonTapped(int index)
    {
        if (m_finished)
            return;
        QPointer<ModalButtonView> self(this);
        if (delegateAlive())
            m_delegate->clickedButtonAtIndex(asSelf(), index);
        if (self && clicked)
            clicked(index);
        if (self)
            finish(index);
    }

    // Makes a button (tapping it ends the view) and its separator line for every title and hands both
    // to placeButton.
    void rebuildButtons()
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
            button->addTarget(Control::TouchUpInside, [this, i](Control *) { buttonTapped(i); });
            auto *line = new View;
            line->setBackgroundColor(Color::white(0, 0.2f));
            line->setUserInteractionEnabled(false);
            placeButton(i, button, line);
            m_buttons.push_back(button);
            m_lines.push_back(line);
        }
        setNeedsLayout();
    }

    // Styles the button for `index` and adds it and its line to the view tree.
    virtual void placeButton(int index, Button *button, View *line) = 0;
    // Just before the view leaves the window.
    virtual void willRemove() {}

    QStringList m_titles;
    int m_cancelIndex = -1;
    std::vector<Button *> m_buttons;
    std::vector<View *> m_lines;

private:
    Self *asSelf() { return static_cast<Self *>(this); }
    bool delegateAlive() const { return m_delegate && (!m_delegateIsObject || m_delegateObject); }

    void finish(int index)
    {
        if (m_finished)
            return;
        m_finished = true;
        QPointer<ModalButtonView> self(this);
        if (delegateAlive())
            m_delegate->willDismissWithButtonIndex(asSelf(), index);
        if (!self)
            return;
        willRemove();
        // Its closing holds the window's touches: the second tap of a double tap on a button reaches
        // nothing rather than what the first one brought in its place.
        if (Window *shownOn = window())
            shownOn->holdTouchesFor(Window::kSettleDuration);
        removeFromSuperview();
        setHidden(true);
        m_shown = false;
        if (delegateAlive())
            m_delegate->didDismissWithButtonIndex(asSelf(), index);
        if (self)
            deleteLater();
    }

    Delegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    bool m_shown = false;
    bool m_finished = false;
};

} // namespace pf
