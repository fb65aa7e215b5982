/*
 * Shows one merchant message in a scroll view: an optional picture, then the merchant name and the
 * date on one line, a separator, and read-only text. The layout is built once in viewDidLoad from
 * the fields set before loading. It is redone by layoutFrom when the picture arrives and its
 * height becomes known. Loading the screen also reports the message as read when an id was given.
 * A tap on the picture opens a popup, which is made once and then reused.
 */
#include "app/merchants/MsgAdController.h"

#include "app/common/AppStyle.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/PictureAddress.h"
#include "app/net/LMMessageAPI.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/UITextViewAutoHeight.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QUrl>

MsgAdController::~MsgAdController()
{
    // Clears the image view's delegate, so a download that finishes after this controller is gone
    // does not call back into it.
    if (m_adImg)
        m_adImg->setDelegate(nullptr);
}

void MsgAdController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("消息详情"), true);
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // The visible height is 416 points, plus 88 on tall screens.
    m_sv = pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, 416 + (pf::Screen::isTall() ? 88 : 0))),
                   {.background = pf::Color::whiteColor()});
    m_adImg = pf::add(m_sv, new NetImageView(QRectF(10, 10, kPictureWidth, 150)));
    m_lblName = pf::add(m_sv, new pf::Label(QRectF(10, 170, 200, 22)),
                        {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    m_lblDate = pf::add(m_sv, new pf::Label(QRectF(210, 170, 100, 22)),
                        {.background = pf::Color::clear(),
                         .textColor = AppColor::secondaryText(),
                         .font = pf::Font::systemFont(12),
                         .alignment = Qt::AlignRight});
    m_seperateView =
        pf::add(m_sv, new pf::View(QRectF(10, 197, 300, 1)), {.background = AppColor::listBorder()});
    m_txtContent =
        pf::add(m_sv, new pf::TextView(QRectF(5, 208, 310, 100)), {.background = pf::Color::clear()});
    m_txtContent->setEditable(false);

    m_adImg->setDelegate(this);
    m_adImg->setClipsToBounds(true);
    m_adImg->addTapAction([this] { browseImage(); });
    // Without a picture address the image view takes no taps, and the name and date move up to y =
    // 20. The separator then sits at 20 + 22 + 5 = 47, and the text starts at x = 10, y = 48 + 10
    // = 58.
    if (pictureaddress::looksLikePicture(imgUrl)) {
        m_adImg->setUserInteractionEnabled(true);
        m_adImg->setImageURL(QUrl(imgUrl));
    } else {
        m_adImg->setUserInteractionEnabled(false);
        m_lblName->setFrame(
            QRectF(m_lblName->frame().x(), 20, m_lblName->frame().width(), m_lblName->frame().height()));
        m_lblDate->setFrame(
            QRectF(m_lblDate->frame().x(), 20, m_lblDate->frame().width(), m_lblDate->frame().height()));
        m_seperateView->setFrame(m_seperateView->frame().translated(0, m_lblName->frame().bottom() + 5 -
                                                                           m_seperateView->frame().y()));
        QRectF text = m_txtContent->frame();
        text.moveTopLeft(QPointF(10, m_seperateView->frame().bottom() + 10));
        m_txtContent->setFrame(text);
    }
    m_txtContent->setClipsToBounds(true);
    // A null content leaves the text view as it is; an empty but non-null content sets empty text.
    if (!content.isNull())
        m_txtContent->setText(content);
    m_lblName->setText(shopName);
    m_lblDate->setText(TimeCharge::longlongToDate(creationDate));
    // The text view is grown to fit its text first, because the scroll content height is taken
    // from its bottom plus 10.
    UITextViewAutoHeight::autoCalculateTextViewFrame2(m_txtContent);
    m_sv->setContentSize(QSizeF(320, m_txtContent->frame().bottom() + 10));
    // Read marking runs only when an id is given, and both its success and its failure are
    // ignored.
    if (!tid.isNull())
        LMMessageAPI::setAMsgReadedType(
            QStringLiteral("8"), tid, this, [](const QString &, const QJsonObject &) {},
            [](const QString &, const pf::HttpError &) {});
}

void MsgAdController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void MsgAdController::imageViewLoadedImage(NetImageView *imageView)
{
    const QSizeF picture = imageView->image().size();
    // A zero-width image would divide by zero below, so in that case the layout stays as it is.
    if (picture.width() <= 0)
        return;
    QRectF frame = imageView->frame();
    // The height keeps the picture's aspect ratio at the frame's width. With the 300-point width,
    // a 600×400 picture becomes 300×200 at y = 10, and the name line moves to 220.
    frame.setHeight(picture.height() * frame.width() / picture.width());
    imageView->setFrame(frame);
    layoutFrom(frame.bottom() + 10);
}

void MsgAdController::layoutFrom(qreal y)
{
    m_lblName->setFrame(
        QRectF(m_lblName->frame().x(), y, m_lblName->frame().width(), m_lblName->frame().height()));
    m_lblDate->setFrame(
        QRectF(m_lblDate->frame().x(), y, m_lblDate->frame().width(), m_lblDate->frame().height()));
    QRectF line = m_seperateView->frame();
    line.moveTop(m_lblName->frame().bottom() + 5);
    m_seperateView->setFrame(line);
    QRectF text = m_txtContent->frame();
    text.moveTop(line.bottom() + 10);
    m_txtContent->setFrame(text);
    UITextViewAutoHeight::autoCalculateTextViewFrame2(m_txtContent);
    m_sv->setContentSize(QSizeF(320, m_txtContent->frame().bottom() + 10));
}

void MsgAdController::browseImage()
{
    // Without a picture address no popup opens.
    if (imgUrl.isNull())
        return;
    // The popup is created on the first tap and reused after that.
    if (!m_imagePopup)
        m_imagePopup = new PopupImageView(this, imgUrl);
    m_imagePopup->show();
}

void MsgAdController::backPressed(pf::Control *)
{
    popIfNavigated();
}
