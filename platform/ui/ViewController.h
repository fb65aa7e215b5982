// A screen: owns its view, loaded on first use, and hears when it appears and disappears. Screens hold
// child screens, present others modally, and sit in navigation stacks.
#pragma once

#include "platform/ui/View.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace pf {

class NavigationController;
class Window;

class ViewController : public QObject {
    Q_OBJECT
public:
    ViewController();
    ~ViewController() override;

    // The view, made by loadView and then viewDidLoad on first use.
    View *view();
    bool isViewLoaded() const { return m_view != nullptr; }
    // Replaces the view (the controller owns it).
    void setView(View *view);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Lifecycle, overridden by screens.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    bool isAppeared() const { return m_appeared; }

    // Whether the status bar hides while this screen is in front on its window; the window asks again
    // whenever the screen in front changes.
    virtual bool prefersStatusBarHidden() const { return false; }
    // The window gave this screen's view a new frame (the status bar hid or came back below 7.0).
    virtual void viewFrameChanged() {}

    // Containment. A child belongs to its parent.
    ViewController *parentViewController() const { return m_parent; }
    const std::vector<ViewController *> &childViewControllers() const { return m_children; }
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();
    // The nearest navigation controller holding this screen.
    NavigationController *navigationController() const;
    // Pushes `screen` onto that navigation stack; with no stack the screen is dropped.
    void pushIfNavigated(std::unique_ptr<ViewController> screen, bool animated = true);
    // Pops that navigation stack's top screen; nothing happens outside a stack.
    void popIfNavigated(bool animated = true);

    // Modal presentation. The presented screen belongs to this one and covers the window, above
    // everything present; presenting while another is presented does nothing.
    void presentViewController(ViewController *controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this screen presented, or, when it presented nothing, the presented stack it is part
    // of. Dismissed screens are released afterwards.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    // Whether this screen's dismissal has begun; it is no longer the screen in front.
    bool isBeingDismissed() const { return m_dismissing; }
    // The screen that presented this one or one of its ancestors.
    ViewController *presentingViewController() const;

    // Appearance calls, forwarded to the children that are shown. Containers call these around the
    // moments a screen's view enters or leaves the window.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // The duration of a modal slide.
    static constexpr double kPresentDuration = 0.4;

protected:
    // The children that appear with this screen: by default those whose views are inside its view.
    virtual std::vector<ViewController *> appearingChildren() const;

private:
    void finishDismissal(bool animated, std::function<void()> completion);

    QPointer<View> m_view;
    QString m_title;
    ViewController *m_parent = nullptr;
    std::vector<ViewController *> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenter;
    Window *m_presentationWindow = nullptr;
    bool m_appeared = false;
    bool m_appearing = false;
    bool m_transitionAnimated = false;
    bool m_inTransition = false;
    bool m_transitioning = false;
    bool m_dismissing = false;
};

} // namespace pf
