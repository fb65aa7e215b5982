// The home screen's banner slide: the banners side by side between a copy of the last (on the left)
// and a copy of the first (on the right), so it loops; it moves one page every 3.0 s while there are two
// banners or more, and a drag stops it until the drag has settled. A new set of banners that arrives
// while the slide moves is applied once it has stopped (looked at again every 2.0 s). The banners are
// kept as given and each page opens the banner it shows: the first when it names a picture, any other
// when it is not empty (without a picture its placeholder shows).
#pragma once

#include "app/views/NetImageView.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class BannerSlide : public QObject, public pf::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr double kSlideInterval = 3.0;
    static constexpr double kPostponement = 2.0;
    static inline const QString kPlaceholder = QStringLiteral("cardDetail_front_bg.png");

    using Open = std::function<void(const QJsonObject &banner)>;
    BannerSlide(pf::ScrollView *scrollView, pf::PageControl *pageControl, Open open);
    ~BannerSlide() override;

    // Takes the banners (the configuration's "adlist") and rebuilds the slide.
    void setBanners(const QJsonArray &banners);
    // Rebuilds the slide from the banners, or later when the slide is moving.
    void reloadSlide();
    // One step of the auto-slide.
    void autoSlide();

    bool isSlideScrolling() const { return m_sliding; }
    bool isTimerRunning() const { return m_timer.isSet(); }
    // The banners of the pages, left to right (copies included).
    const QList<QJsonObject> &pageItems() const { return m_pageItems; }
    // The page nearest the content offset.
    int page() const;
    int pageCount() const;

    void scrollViewWillBeginDragging(pf::ScrollView *scrollView) override;
    // A drag that ends right on a page settles at once, like one that decelerated.
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(pf::ScrollView *scrollView) override;
    void scrollViewDidEndScrollingAnimation(pf::ScrollView *scrollView) override;

private:
    void build();
    // `isFirst`: the page shows the first banner (itself or its copy).
    void addPage(const QJsonObject &banner, int position, bool isFirst);
    void startTimer();
    double pageWidth() const;

    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::PageControl> m_pageControl;
    Open m_open;
    QJsonArray m_banners;
    QList<QJsonObject> m_pageItems;
    QList<QPointer<NetImageView>> m_pages;
    int m_extra = 0; // banners after the first
    bool m_sliding = false;
    pf::Timer m_timer;
    pf::Timer m_postponed;
};
