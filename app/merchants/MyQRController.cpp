/*
 * Builds the personal code screen: a white rounded card holding the code image and a caption,
 * inside a scroll view that is 88 points taller on tall screens. When the member is logged in, the
 * link from personalLink is encoded at the image view's width of 220 points and kept in m_qrText.
 * If the member is not logged in, or the encoding gives a null image, the card shows no code and
 * m_qrText stays empty. The code is made only once, when the screen loads.
 */
#include "app/merchants/MyQRController.h"

#include "app/common/AppStyle.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/QrCode.h"
#include "app/common/ScanHosts.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

QString MyQRController::personalLink(const QString &cid)
{
    return QStringLiteral("http://%1/pvshare/%2").arg(ScanHosts::shortLinkHost(), cid);
}

void MyQRController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("我的二维码"), true);
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_sv = pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, 416)), {.background = pf::Color::clear()});
    if (pf::Screen::isTall())
        m_sv->setFrame(m_sv->frame().adjusted(0, 0, 0, 88));
    m_qrView = pf::add(m_sv, new pf::View(QRectF(30, 30, 260, 320)), {.background = pf::Color::whiteColor()});
    m_qrView->setCornerRadius(5);
    m_qrImage = pf::add(m_qrView, new pf::ImageView(QRectF(20, 20, kCodeSide, kCodeSide)));
    m_lblCid = pf::add(
        m_qrView, new pf::Label(QRectF(10, 260, 240, 40), QStringLiteral("扫一扫上面的二维码，加我为邻居")),
        {.background = pf::Color::clear(),
         .textColor = AppColor::secondaryText(),
         .font = pf::Font::systemFont(13),
         .alignment = Qt::AlignCenter});
    if (!LMUserDetail::isLogin())
        return;
    const QString link = personalLink(LocalData::getCid());
    const pf::Image code = QrCode::image(link, m_qrImage->frame().width());
    // When QrCode::image fails, the screen keeps neither an image nor any text for the code.
    if (code.isNull())
        return;
    m_qrText = link;
    m_qrImage->setImage(code);
}

void MyQRController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void MyQRController::backPressed(pf::Control *)
{
    popIfNavigated();
}
