// The load-more footer that sits below a table's content. Pulled up past the threshold and let go, it
// tells its delegate to load the next page and keeps the bottom inset open until the owner says loading
// has finished. It follows the content's end as rows are added.
#pragma once

#include "platform/ui/View.h"

namespace pf {

class Label;
class ScrollView;
class LoadMoreTableFooterView;

class LoadMoreTableFooterDelegate {
public:
    virtual ~LoadMoreTableFooterDelegate() = default;
    virtual void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView *view) = 0;
    virtual bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *view) = 0;
};

class LoadMoreTableFooterView : public View {
    Q_OBJECT
public:
    enum class State { Normal, Pulling, Loading };

    explicit LoadMoreTableFooterView(const QRectF &frame);
    ~LoadMoreTableFooterView() override;

    // Not owned.
    LoadMoreTableFooterDelegate *delegate() const { return m_delegate; }
    void setDelegate(LoadMoreTableFooterDelegate *delegate) { m_delegate = delegate; }
    State state() const { return m_state; }
    QString statusText() const;

    // The owner forwards these from the table it lives in.
    void loadMoreScrollViewDidScroll(ScrollView *scrollView);
    void loadMoreScrollViewDidEndDragging(ScrollView *scrollView);
    void loadMoreScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView);

    static constexpr qreal kTriggerDistance = 65;
    static constexpr qreal kLoadingHeight = 60;

protected:
    void layoutSubviews() override;
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    void setState(State state);
    bool isLoading();
    // How far the content is pulled beyond its end.
    static qreal overscroll(ScrollView *scrollView);
    void followContent(ScrollView *scrollView);

    LoadMoreTableFooterDelegate *m_delegate = nullptr;
    State m_state = State::Normal;
    Label *m_status = nullptr;
};

} // namespace pf
