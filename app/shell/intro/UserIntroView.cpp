#include "app/shell/intro/UserIntroView.h"

#include "app/shell/intro/AppIntroduceDelegate.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace {

QString pagePicture(int page)
{
    return QStringLiteral("appIntroduce_%1.jpg").arg(page + 1);
}

} // namespace

UserIntroView::UserIntroView(const QRectF &frame) : pf::View(frame)
{
    initGuide();
}

void UserIntroView::prepareFirstPage()
{
    // Every copy of a named picture shares one decoding, made once by whichever thread asks first; the
    // view's own copy, drawn before the queue got to it, waits for that decoding.
    const pf::Image picture = pf::Image::named(pagePicture(0));
    pf::Scheduler::shared().background(QStringLiteral("pictures"), [picture] { picture.qimage(); }, nullptr,
                                       {});
}

UserIntroView::~UserIntroView()
{
    if (m_scrollView)
        m_scrollView->setDelegate(nullptr);
}

void UserIntroView::initGuide()
{
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_scrollView = new pf::ScrollView(frame());
    m_scrollView->setContentSize(QSizeF(kPageCount * w, 0));
    m_scrollView->setDelegate(this);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    m_scrollView->setBackgroundColor(pf::Color::clear());

    for (int i = 0; i < kPageCount; ++i) {
        auto *picture = new pf::ImageView(QRectF(i * w, 0, w, h));
        picture->setBackgroundColor(pf::Color::clear());
        picture->setImage(pf::Image::named(pagePicture(i)));
        m_scrollView->addSubview(picture);
    }
    m_skipBtn = new pf::Button(QRectF(2 * w + 280, h - 40, 39, 37));
    m_skipBtn->setBackgroundColor(pf::Color::clear());
    m_scrollView->addSubview(m_skipBtn);

    setBackgroundColor(pf::Color::rgba(0, 1, 1));
    addSubview(m_scrollView);

    m_pageControl = std::make_unique<pf::PageControl>(QRectF(0, h - 30, w, 20));
    m_pageControl->setNumberOfPages(3);
}

void UserIntroView::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    if (m_finished)
        return;
    const qreal w = scrollView->frame().width();
    const qreal x = scrollView->contentOffset().x();
    m_page = int(std::floor((x - w / 2) / w)) + 1;
    m_pageControl->setCurrentPage(m_page);
    // Only the last picture lets the user pull past its edge, which is how the intro is left.
    if (m_page == kPageCount - 1) {
        scrollView->setBounces(true);
        scrollView->setContentSize(QSizeF(kPageCount * frame().width(), 0));
    } else {
        scrollView->setBounces(false);
    }
    if (x > (kPageCount - 1) * frame().width()) {
        // The drag goes on after this; the delegate hears of the end once.
        m_finished = true;
        gotoNext();
        removeFromSuperview();
        deleteLater();
    }
}

void UserIntroView::gotoNext()
{
    if (m_delegate)
        m_delegate->goToHomeController();
}
