// The load-more footer that sits below a table's content. Pulled up past the threshold and let go, it
// tells its delegate to load the next page and keeps the bottom inset open until the owner says loading
// has finished. It follows the content's end as rows are added.
#pragma once

#include "platform/ui/PullToLoadPanel.h"

namespace pf {

class ScrollView;
class LoadMoreTableFooterView;

class LoadMoreTableFooterDelegate {
public:
    virtual ~LoadMoreTableFooterDelegate() = default;
    virtual void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView *view) = 0;
    virtual bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *view) = 0;
};

class LoadMoreTableFooterView : public PullToLoadPanel {
    Q_OBJECT
public:
    explicit LoadMoreTableFooterView(const QRectF &frame);
    ~LoadMoreTableFooterView() override;

    // Not owned.
    LoadMoreTableFooterDelegate *delegate() const { return m_delegate; }
    void setDelegate(LoadMoreTableFooterDelegate *delegate) { m_delegate = delegate; }

    // The owner forwards these from the table it lives in.
    void loadMoreScrollViewDidScroll(ScrollView *scrollView);
    void loadMoreScrollViewDidEndDragging(ScrollView *scrollView);
    void loadMoreScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView);

protected:
    void layoutSubviews() override;
    void draw(QPainter &painter, const QRectF &rect) override;
    bool delegateIsLoading() override;
    void tellDelegateToLoad() override;

private:
    // How far the content is pulled beyond its end.
    static qreal overscroll(ScrollView *scrollView);
    void followContent(ScrollView *scrollView);

    LoadMoreTableFooterDelegate *m_delegate = nullptr;
};

} // namespace pf
