/*
 * Runs an endless banner carousel on a scroll view and its page dots. For n > 1 banners, build
 * lays out n + 2 pages side by side: a copy of the last, the n banners, then a copy of the first.
 * Whenever scrolling settles on a copy, the offset jumps without animation to the real page it
 * copies. A timer advances one page at a time; dragging stops it and settling restarts it.
 * m_sliding, set by both kinds of motion and cleared only when an animated scroll ends, makes
 * setBanners wait instead of rebuilding under a moving view.
 */
#include "app/home/BannerSlide.h"

#include "app/common/StringHelper.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/Image.h"

#include <cmath>

BannerSlide::BannerSlide(pf::ScrollView *scrollView, pf::PageControl *pageControl, Open open)
    : m_scrollView(scrollView), m_pageControl(pageControl), m_open(std::move(open))
{
    m_scrollView->setDelegate(this);
    // Until banners arrive, the content is one page wide with a single dot.
    m_scrollView->setContentSize(m_scrollView->bounds().size());
    m_pageControl->setNumberOfPages(1);
}

BannerSlide::~BannerSlide()
{
    // Clears the delegate so the scroll view makes no call into this object after it is gone.
    if (m_scrollView)
        m_scrollView->setDelegate(nullptr);
}

void BannerSlide::setBanners(const QJsonArray &banners)
{
    m_banners = banners;
    reloadSlide();
}

void BannerSlide::reloadSlide()
{
    if (m_sliding) {
        // One postponed rebuild at a time; it reads the banners current when it runs.
        m_postponed = pf::Timer::after(kPostponement, this, [this] { reloadSlide(); });
        return;
    }
    m_postponed.cancel();
    build();
}

double BannerSlide::pageWidth() const
{
    return m_scrollView->bounds().width();
}

void BannerSlide::addPage(const QJsonObject &banner, int position, bool isFirst)
{
    const QSizeF size = m_scrollView->bounds().size();
    // Page `position` sits at x = width × position, one full view per page.
    auto *view = new NetImageView(QRectF(QPointF(size.width() * position, 0), size));
    view->setPlaceholderImage(pf::Image::named(kPlaceholder));
    const QJsonValue imgValue = banner.value(QLatin1String("img"));
    const QString img = imgValue.toString();
    if (!StringHelper::trim(img).isEmpty())
        view->setImageURL(QUrl(img));
    // The first banner (and its copy) opens only when it names a picture, blank or not; any other banner
    // that is not empty opens, its placeholder standing for a missing picture.
    const bool opens = isFirst ? !imgValue.isUndefined() && !imgValue.isNull() : !banner.isEmpty();
    if (opens) {
        view->setUserInteractionEnabled(true);
        UIViewIPhone5View::addTapAction(view, [this, banner] {
            if (m_open)
                m_open(banner);
        });
    }
    m_scrollView->addSubview(view);
    m_pages.append(view);
    m_pageItems.append(banner);
}

void BannerSlide::build()
{
    // Old pages leave the view now and are deleted once control returns to the event loop.
    for (const QPointer<NetImageView> &view : std::as_const(m_pages)) {
        if (view) {
            view->removeFromSuperview();
            view->deleteLater();
        }
    }
    m_pages.clear();
    m_pageItems.clear();

    const double width = pageWidth();
    const QSizeF size = m_scrollView->bounds().size();
    const QJsonObject first = m_banners.isEmpty() ? QJsonObject() : m_banners.first().toObject();
    // m_extra counts the banners after the first. It is 0 for none or one, and then a single page
    // shows the first banner, or an empty placeholder page with no tap when there is none.
    m_extra = m_banners.isEmpty() ? 0 : int(m_banners.size()) - 1;
    if (m_extra > 0) {
        // With 3 banners A, B, C the pages are C, A, B, C, A at positions 0 to 4; the content is 5
        // pages wide and the view starts at position 1.
        addPage(m_banners.last().toObject(), 0, false);
        addPage(first, 1, true);
        for (int i = 1; i <= m_extra; ++i)
            addPage(m_banners.at(i).toObject(), i + 1, false);
        addPage(first, m_extra + 2, true);
        m_scrollView->setContentSize(QSizeF(width * (m_extra + 3), size.height()));
        m_scrollView->setContentOffset(QPointF(width, 0));
    } else {
        addPage(first, 0, true);
        m_scrollView->setContentSize(size);
        m_scrollView->setContentOffset(QPointF(0, 0));
    }
    m_pageControl->setNumberOfPages(m_extra + 1);
    m_pageControl->setCurrentPage(0);

    m_timer.cancel();
    // The timer runs only when there is more than one banner.
    if (m_extra > 0)
        startTimer();
}

void BannerSlide::startTimer()
{
    m_timer = pf::Timer::every(kSlideInterval, this, [this] { autoSlide(); });
}

int BannerSlide::page() const
{
    const double width = pageWidth();
    if (width <= 0)
        return 0;
    // Rounds the offset to the nearest page, a tie going to the later one: with a 320-point width,
    // x = 470 gives page 1 and x = 480 gives page 2.
    return int(std::floor((m_scrollView->contentOffset().x() - width / 2) / width)) + 1;
}

int BannerSlide::pageCount() const
{
    // n + 2 pages for n > 1 banners, 1 otherwise; with 3 banners, 5.
    return m_extra > 0 ? m_extra + 3 : 1;
}

void BannerSlide::autoSlide()
{
    m_sliding = true;
    const int count = pageCount();
    if (count == 1)
        return;
    const int current = page();
    const double width = pageWidth();
    if (current == 0) {
        m_pageControl->setCurrentPage(m_extra);
    } else if (current == count - 1) {
        // On the trailing copy of the first banner, jump back to the real first page before
        // animating on to the second.
        m_scrollView->setContentOffset(QPointF(width, 0));
        m_pageControl->setCurrentPage(0);
    } else {
        m_pageControl->setCurrentPage(current - 1);
    }
    const int shown = m_pageControl->currentPage();
    // Banner k sits at position k + 1, so position shown + 2 is the next page. With 3 banners on C
    // (position 3), shown is 2, the view animates to position 4 and the dot becomes 0, because 3
    // equals count − 2.
    m_scrollView->setContentOffset(QPointF(width * (shown + 2), 0), true);
    m_pageControl->setCurrentPage(shown + 1 == count - 2 ? 0 : shown + 1);
}

void BannerSlide::scrollViewWillBeginDragging(pf::ScrollView *)
{
    m_timer.cancel();
    m_sliding = true;
}

void BannerSlide::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    // Without deceleration no end-of-deceleration call follows, so the page is settled here.
    if (!decelerate)
        scrollViewDidEndDecelerating(scrollView);
}

void BannerSlide::scrollViewDidEndDecelerating(pf::ScrollView *)
{
    const int count = pageCount();
    const int current = page();
    const double width = pageWidth();
    if (current == 0) {
        // Settling on the leading copy of the last banner jumps to its real page at count − 2;
        // with 3 banners, position 0 jumps to 3.
        m_scrollView->setContentOffset(QPointF(width * (count - 2), 0));
        m_pageControl->setCurrentPage(m_extra);
    } else if (current == count - 1) {
        // Settling on the trailing copy of the first banner jumps to position 1.
        m_scrollView->setContentOffset(QPointF(width, 0));
        m_pageControl->setCurrentPage(0);
    } else {
        m_pageControl->setCurrentPage(current - 1);
    }
    m_timer.cancel();
    if (m_extra > 0)
        startTimer();
    m_sliding = true;
}

void BannerSlide::scrollViewDidEndScrollingAnimation(pf::ScrollView *)
{
    // The only place m_sliding is cleared, so a postponed rebuild can run on its next try.
    m_sliding = false;
}
