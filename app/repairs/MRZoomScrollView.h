// The zoomable picture of the photo viewer: an image view 2.5 times the application frame, shown from
// the scale at which it is as wide as the view (0.4) up to its full size (1.0); a double tap zooms in by
// half as much again around the tapped point. The image view is a remote-image view, so a photo from the
// server shows its placeholder until it arrives.
#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

class NetImageView;

class MRZoomScrollView : public pf::ScrollView, public pf::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr double kImageFactor = 2.5;
    static constexpr double kTapZoom = 1.5;

    MRZoomScrollView();

    NetImageView *imageView() const { return m_imageView; }
    // The double tap at `point` of the image view.
    void handleDoubleTap(const QPointF &point);

    pf::View *viewForZoomingInScrollView(pf::ScrollView *) override;
    void scrollViewDidEndZooming(pf::ScrollView *, pf::View *, double scale) override;

private:
    NetImageView *m_imageView = nullptr;
};
