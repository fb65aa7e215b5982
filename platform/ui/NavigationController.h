// A stack of screens shown one at a time: push slides the new one in from the right, pop slides the top
// one out. Popped screens are released once they are gone.
#pragma once

#include "platform/ui/ViewController.h"

#include <vector>

namespace pf {

class Label;
class Button;

class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root = nullptr);
    ~NavigationController() override;

    const std::vector<ViewController *> &viewControllers() const { return childViewControllers(); }
    ViewController *topViewController() const;
    // The top screen, or what it presents.
    ViewController *visibleViewController() const;

    void pushViewController(ViewController *controller, bool animated);
    // The popped screen, released after it has gone; null at the root.
    ViewController *popViewController(bool animated);
    std::vector<ViewController *> popToRootViewController(bool animated);
    std::vector<ViewController *> popToViewController(ViewController *controller, bool animated);
    void setViewControllers(const std::vector<ViewController *> &controllers, bool animated);

    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    View *navigationBar() const { return m_bar; }

    static constexpr double kSlideDuration = 0.35;
    static constexpr qreal kBarHeight = 44;

    void loadView() override;
    // A stack hides the status bar as its top screen prefers.
    bool prefersStatusBarHidden() const override;
    // The top screen takes the stack's new room.
    void viewFrameChanged() override;

protected:
    std::vector<ViewController *> appearingChildren() const override;

private:
    void transition(ViewController *from, ViewController *to, bool animated, bool forward,
                    std::vector<ViewController *> released);
    QRectF contentFrame() const;
    void updateBar();
    bool onScreen() const;

    View *m_bar = nullptr;
    Label *m_barTitle = nullptr;
    Button *m_backButton = nullptr;
    bool m_barHidden = false;
};

} // namespace pf
