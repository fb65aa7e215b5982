/*
 * Builds the photo viewer. viewDidLoad sets the title and adds the delete button only when
 * isCanDelete is set. It then adds a zoom scroll view whose image view shows either the local
 * imageSelect or the server address strImage. isCanDelete and the image values must be set before
 * the view loads, because viewDidLoad reads them once. Appearing and disappearing open and close
 * the analytics page kPageName. Deleting tells the delegate first and then leaves through
 * popIfNavigated, as the back button does.
 */
#include "app/repairs/ShowPhotoViewController.h"

#include "app/repairs/MRZoomScrollView.h"
#include "app/repairs/RepairAnalytics.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

ShowPhotoViewController::ShowPhotoViewController() = default;

ShowPhotoViewController::~ShowPhotoViewController() = default;

void ShowPhotoViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("图片展示"), true);
    if (isCanDelete) {
        const pf::Image normal = pf::Image::named(QStringLiteral("ecp888_right_btn"));
        const pf::Image pressed = pf::Image::named(QStringLiteral("ecp888_right_btns"));
        // The button is 1.3 times the picture's own size, e.g. a 30×20 picture gives a 39×26
        // button.
        const QSizeF size = normal.size() * 1.3;
        // Over the title bar, which starts below the status bar from system version 7.0 on.
        const qreal barTop = pf::Screen::systemVersionNumber() >= 7.0f ? 20 : 0;
        auto *button = pf::add(view(), new pf::Button(QRectF(QPointF(260, 8 + barTop), size)));
        button->setBackgroundImage(normal);
        button->setBackgroundImage(pressed, pf::Control::Highlighted);
        button->setBackgroundImage(pressed, pf::Control::Selected);
        button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedDelete(); });
        m_deleteButton = button;
    }
    m_zoomScrollView = new MRZoomScrollView;
    // The area's top follows the bar, but its height always subtracts 64. E.g. on a 480-point
    // screen it spans 64 to 480 from 7.0 on, and 44 to 460 before.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_zoomScrollView->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - 64));
    view()->addSubview(m_zoomScrollView);
    NetImageView *image = m_zoomScrollView->imageView();
    if (isCanDelete) {
        image->setImage(pf::Image(imageSelect));
    } else {
        // A photo not loaded before shows the placeholder until it arrives.
        image->setPlaceholderImage(pf::Image::named(QStringLiteral("photo_placeholder")));
        image->setImageURL(QUrl(strImage));
    }
}

void ShowPhotoViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (pf::Analytics *pages = RepairAnalytics::analytics())
        pages->beginPage(kPageName);
}

void ShowPhotoViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = RepairAnalytics::analytics())
        pages->endPage(kPageName);
}

void ShowPhotoViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void ShowPhotoViewController::didPressedDelete()
{
    // A null delegate is allowed; the screen still closes.
    if (m_delegate)
        m_delegate->deletePhoto();
    popIfNavigated(true);
}
