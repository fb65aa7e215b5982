// "意见反馈": one multi-line field for the resident's opinion, sent to the operator as one note exactly as
// typed. On the 3.5-inch screen the form moves up while the keyboard shows.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"

#include <QPointer>

class ContactViewController : public PVBaseViewController {
    Q_OBJECT
public:
    static inline const QString kPlaceholder = QStringLiteral("Halvio想听听你的意见...");

    ContactViewController();
    ~ContactViewController() override;

    void viewDidLoad() override;
    void listenToKeyboard();
    void keyboardWillShow();
    void keyboardWillHide();
    void hideKeyboardClicked();
    void submitClicked();
    void backClicked();
    void backPressed(pf::Control *sender) override;

    pf::ScrollView *sv() const { return m_sv; }
    pf::Control *control() const { return m_control; }
    pf::TextView *txtContent() const { return m_txtContent; }
    pf::ImageView *borderImage() const { return m_borderImage; }
    pf::Button *sureBtn() const { return m_sureBtn; }

private:
    void buildViews();
    void shiftForm(qreal direction);

    QPointer<pf::ScrollView> m_sv;
    QPointer<pf::Control> m_control;
    QPointer<pf::TextView> m_txtContent;
    QPointer<pf::ImageView> m_borderImage;
    QPointer<pf::Button> m_sureBtn;
    // Whether the form stands shifted for a shown keyboard; a second show without a hide between
    // them (another keyboard chosen) shifts nothing more.
    bool m_shifted = false;
};
