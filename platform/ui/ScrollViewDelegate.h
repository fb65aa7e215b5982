// What a scroll view tells its delegate while it moves and zooms. Every operation is optional.
#pragma once

namespace pf {

class ScrollView;
class View;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // Every change of the content offset, by a drag, a deceleration, an animation or code.
    virtual void scrollViewDidScroll(ScrollView *) {}
    virtual void scrollViewWillBeginDragging(ScrollView *) {}
    // The finger left; `decelerate` tells whether the content keeps moving (a flick, a bounce back or
    // a page to settle on), in which case scrollViewDidEndDecelerating follows.
    virtual void scrollViewDidEndDragging(ScrollView *, bool /*decelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView *) {}
    virtual void scrollViewDidEndDecelerating(ScrollView *) {}
    // Only after an animated scroll started by code (setContentOffset or scrollRectToVisible, animated).
    virtual void scrollViewDidEndScrollingAnimation(ScrollView *) {}

    // The subview that zooming scales; none (the default) switches zooming off.
    virtual View *viewForZoomingInScrollView(ScrollView *) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView *, View *) {}
    virtual void scrollViewDidZoom(ScrollView *) {}
    virtual void scrollViewDidEndZooming(ScrollView *, View *, double /*scale*/) {}
};

} // namespace pf
