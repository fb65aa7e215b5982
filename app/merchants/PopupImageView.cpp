/*
 * Builds the enlarged-picture popup once from its owner and its URL, then adds it to the owner's
 * view and removes it again on demand. The scroll view zooms the network image view it holds, and
 * this object is the delegate of both. A loaded image resizes that view to the picture's aspect
 * and centres it, and each zoom recentres it inside the scroll view.
 */
#include "app/merchants/PopupImageView.h"

#include "app/merchants/PopIn.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <QUrl>
#include <algorithm>

PopupImageView::PopupImageView(pf::ViewController *parentController, const QString &imageUrl)
    : m_parentCtrl(parentController), m_imgUrl(imageUrl)
{
    prepareView();
}

PopupImageView::~PopupImageView()
{
    // Clears both delegate links so the children stop calling back into this object as it is
    // destroyed.
    if (m_imgContainer)
        m_imgContainer->setDelegate(nullptr);
    if (m_scr)
        m_scr->setDelegate(nullptr);
}

void PopupImageView::prepareView()
{
    // With no owner or an empty URL the popup stays empty: no frame, no children and no tap
    // action.
    if (!m_parentCtrl || m_imgUrl.isEmpty())
        return;
    const QRectF own = popin::coverFrame(m_parentCtrl);
    setFrame(own);
    setBackgroundColor(pf::Color::black());
    if (!m_scr) {
        m_scr = new pf::ScrollView(QRectF(QPointF(), pf::Screen::bounds().size()));
        m_scr->setBackgroundColor(pf::Color::clear());
        m_scr->setDelegate(this);
        addSubview(m_scr);
        m_imgContainer = new NetImageView(QRectF(0, 0, 320, 300));
        m_imgContainer->setDelegate(this);
        m_imgContainer->setImageURL(QUrl(m_imgUrl));
        m_scr->addSubview(m_imgContainer);
        if (m_imgContainer->frame().height() > m_scr->frame().height())
            m_scr->setContentSize(QSizeF(320, m_imgContainer->frame().height()));
        const QSizeF bounds = m_scr->frame().size();
        const QSizeF image = m_imgContainer->frame().size();
        // The minimum zoom fits the whole placeholder on screen: on a 320 × 480 screen,
        // min(320/320, 480/300) = 1.0.
        const double minimum = std::min(bounds.width() / image.width(), bounds.height() / image.height());
        m_scr->setMinimumZoomScale(minimum);
        m_scr->setMaximumZoomScale(kMaximumZoom);
        m_scr->setZoomScale(minimum);
    }
    addTapAction([this] { hide(); });
}

bool PopupImageView::isShown() const
{
    // Shown means being a direct subview of the owner's view right now; show() checks it so the
    // popup is never added twice.
    return m_parentCtrl && superview() == m_parentCtrl->view();
}

void PopupImageView::show()
{
    if (!m_parentCtrl || isShown())
        return;
    m_parentCtrl->view()->addSubview(this);
    popin::run(m_scr);
}

void PopupImageView::hide()
{
    if (m_parentCtrl)
        removeFromSuperview();
}

void PopupImageView::imageViewLoadedImage(NetImageView *view)
{
    const QSizeF picture = view->image().size();
    if (picture.width() <= 0)
        return;
    QRectF frame = view->frame();
    // Keeps the current width and scales the height to the picture's aspect: at width 320, a 640 ×
    // 960 picture gives a height of 480.
    frame.setHeight(picture.height() * (frame.width() / picture.width()));
    frame.moveCenter(m_scr->center());
    view->setFrame(frame);
}

void PopupImageView::scrollViewDidZoom(pf::ScrollView *scrollView)
{
    const QSizeF bounds = scrollView->frame().size();
    const QSizeF content = scrollView->contentSize();
    // Takes half the spare space on each axis where the content is smaller than the scroll view,
    // so the zoomed image stays centred; the offset is zero when the content overflows.
    const qreal x = bounds.width() > content.width() ? (bounds.width() - content.width()) * 0.5 : 0;
    const qreal y = bounds.height() > content.height() ? (bounds.height() - content.height()) * 0.5 : 0;
    if (m_imgContainer)
        m_imgContainer->setCenter(QPointF(content.width() * 0.5 + x, content.height() * 0.5 + y));
}
