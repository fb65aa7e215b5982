// The pull-to-refresh header that sits above a table's content (at a negative y, as high as the table).
// Pulled down past the threshold and let go, it tells its delegate to refresh and stays open, keeping
// the content inset at its height, until the owner says loading has finished.
#pragma once

#include "platform/ui/PullToLoadPanel.h"

#include <QDateTime>

namespace pf {

class Label;
class ScrollView;
class RefreshTableHeaderView;

class RefreshTableHeaderDelegate {
public:
    virtual ~RefreshTableHeaderDelegate() = default;
    virtual void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView *view) = 0;
    virtual bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView *view) = 0;
    // When the data was last loaded; an invalid time hides the line.
    virtual QDateTime refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView *) { return {}; }
};

class RefreshTableHeaderView : public PullToLoadPanel {
    Q_OBJECT
public:
    explicit RefreshTableHeaderView(const QRectF &frame);
    ~RefreshTableHeaderView() override;

    // Not owned.
    RefreshTableHeaderDelegate *delegate() const { return m_delegate; }
    void setDelegate(RefreshTableHeaderDelegate *delegate) { m_delegate = delegate; }
    QString lastUpdatedText() const;

    // Asks the delegate for the last-updated time and shows it.
    void refreshLastUpdatedDate();
    // The owner forwards these from the table it lives in.
    void refreshScrollViewDidScroll(ScrollView *scrollView);
    void refreshScrollViewDidEndDragging(ScrollView *scrollView);
    void refreshScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView);

protected:
    void layoutSubviews() override;
    void draw(QPainter &painter, const QRectF &rect) override;
    bool delegateIsLoading() override;
    void tellDelegateToLoad() override;

private:
    RefreshTableHeaderDelegate *m_delegate = nullptr;
    Label *m_lastUpdated = nullptr;
};

} // namespace pf
