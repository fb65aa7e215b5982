// The intro pages of the first start: a full-screen pager of four pictures laid over the window. Dragging
// past the last picture tells the delegate and takes the pager away.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <memory>

namespace pf {
class Button;
class PageControl;
class ScrollView;
} // namespace pf

class AppIntroduceDelegate;

class UserIntroView : public pf::View, public pf::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPageCount = 4;

    explicit UserIntroView(const QRectF &frame);
    ~UserIntroView() override;

    // Starts decoding the first page's picture, which the first frame shows, while the start goes on.
    static void prepareFirstPage();

    // Not owned; it must outlive the view.
    AppIntroduceDelegate *delegate() const { return m_delegate; }
    void setDelegate(AppIntroduceDelegate *delegate) { m_delegate = delegate; }

    pf::ScrollView *scrollView() const { return m_scrollView; }
    // Keeps the page number; it is never shown.
    pf::PageControl *pageControl() const { return m_pageControl.get(); }
    // An invisible button on the third picture, without an action.
    pf::Button *skipBtn() const { return m_skipBtn; }
    // The page under the middle of the pager (0 to 3).
    int currentPage() const { return m_page; }

    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    // Tells the delegate that the intro is over.
    void gotoNext();

private:
    void initGuide();

    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::Button> m_skipBtn;
    std::unique_ptr<pf::PageControl> m_pageControl;
    AppIntroduceDelegate *m_delegate = nullptr;
    int m_page = 0;
    bool m_finished = false;
};
