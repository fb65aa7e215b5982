// The base of the pages that draw their own title bar instead of the app's: the "top_bar" image at the
// very top with a white bold title and the "button_back1" back button, which pops the page; the page
// view of usage analytics runs while the page is on screen.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class PlainPageViewController : public pf::ViewController {
    Q_OBJECT
public:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The page's title bar; the font is not used.
    void setTitle(const QString &title, bool showButton, const pf::Font &font);
    virtual void backPressed(pf::Control *sender);

    pf::ImageView *topBar() const { return m_topBar; }
    pf::Label *titleLabel() const { return m_title; }
    pf::Button *backButton() const { return m_back; }

protected:
    // The analytics page name.
    virtual QString pageName() const = 0;

private:
    QPointer<pf::ImageView> m_topBar;
    QPointer<pf::Label> m_title;
    QPointer<pf::Button> m_back;
};
