// The base of nearly every screen: the title bar with its back and right buttons, the white status
// strip, the common background, the link to the tab frame, and a list of request URLs that can be
// cancelled together (only for a screen that turns the list on).
#pragma once

#include "app/common/PageRequester.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>
#include <optional>

namespace pf {
class Control;
} // namespace pf

class PVTabBarViewController;

class PVBaseViewController : public pf::ViewController, public PageRequester {
    Q_OBJECT
    // The tab frame, as screens made by name from the registry receive it (a screen that is not the tab
    // frame is ignored).
    Q_PROPERTY(pf::ViewController *pvTabBarController READ tabBarScreen WRITE setTabBarScreen)
public:
    PVBaseViewController();
    ~PVBaseViewController() override;

    void viewDidLoad() override;

    using pf::ViewController::setTitle;
    // Builds the title bar with the title and, when `showButton`, the back button. The font is unused.
    void setTitle(const QString &title, bool showButton, const pf::Font &font = pf::Font());
    // The right title-bar button; shown only when the title bar already exists.
    void setRightButton(const QString &text);
    virtual void rightButtonPressed(pf::Control *sender);
    // Dismisses the screen; pushed screens override it to pop themselves.
    virtual void backPressed(pf::Control *sender);
    void hideBaseKeyboardClicked();
    // Portrait (1) only.
    bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }

    // The request list exists only after `enableRequestURLs`.
    void enableRequestURLs() { m_requestURLs = QStringList(); }
    const std::optional<QStringList> &requestURLs() const { return m_requestURLs; }
    void addRequestedURL(const QString &url);
    void removeRequestedURL(const QString &url);
    void clearRequest();
    void goBackCancelRequest();

    pf::ImageView *topBarImageView() const { return m_topBar; }
    pf::View *barView() const { return m_barView; }
    pf::View *rightButton() const { return m_rightButton; }

    PVTabBarViewController *pvTabBarController() const;
    void setPvTabBarController(PVTabBarViewController *controller);
    pf::ViewController *tabBarScreen() const { return m_tabBar; }
    void setTabBarScreen(pf::ViewController *screen);

    // The page requests of a `PagedOrderList` made from a tag and a path: GET tagged requests, whose
    // empty replies and failures show their texts as every tagged request's do.
    void requestPage(const QString &path, int tag, QObject *context,
                     std::function<void(const QJsonObject &reply)> arrived,
                     std::function<void()> failed) override;

    // Pops the screen when it is in a navigation stack above its root, otherwise dismisses it.
    void leave(bool animated = true);

private:
    QPointer<pf::ImageView> m_topBar;
    QPointer<pf::View> m_barView;
    QPointer<pf::View> m_rightButton;
    QPointer<pf::ViewController> m_tabBar;
    std::optional<QStringList> m_requestURLs;
};
