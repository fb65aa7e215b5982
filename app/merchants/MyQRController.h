// The member's own code for another person to scan: "http://<short-link host>/pvshare/<cid>" as a QR
// code as wide as its image view, on a white card. Only a logged-in member has one; it is made once, when
// the screen loads. The home screen opens it by name with its tab frame.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>

class MyQRController : public PVBaseViewController {
    Q_OBJECT
public:
    static constexpr qreal kCodeSide = 220;

    // The personal link of the member whose cid is `cid`.
    static QString personalLink(const QString &cid);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;

    pf::ScrollView *sv() const { return m_sv; }
    // The text of the code shown; empty when none is shown.
    QString qrText() const { return m_qrText; }

private:
    QPointer<pf::ScrollView> m_sv;
    QPointer<pf::View> m_qrView;
    QPointer<pf::ImageView> m_qrImage;
    QPointer<pf::Label> m_lblCid;
    QString m_qrText;
};
