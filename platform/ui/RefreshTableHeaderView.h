// The pull-to-refresh header that sits above a table's content (at a negative y, as high as the table).
// Pulled down past the threshold and let go, it tells its delegate to refresh and stays open, keeping
// the content inset at its height, until the owner says loading has finished.
#pragma once

#include "platform/ui/View.h"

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

class RefreshTableHeaderView : public View {
    Q_OBJECT
public:
    enum class State { Normal, Pulling, Loading };

    explicit RefreshTableHeaderView(const QRectF &frame);
    ~RefreshTableHeaderView() override;

    // Not owned.
    RefreshTableHeaderDelegate *delegate() const { return m_delegate; }
    void setDelegate(RefreshTableHeaderDelegate *delegate) { m_delegate = delegate; }
    State state() const { return m_state; }
    QString statusText() const;
    QString lastUpdatedText() const;

    // Asks the delegate for the last-updated time and shows it.
    void refreshLastUpdatedDate();
    // The owner forwards these from the table it lives in.
    void refreshScrollViewDidScroll(ScrollView *scrollView);
    void refreshScrollViewDidEndDragging(ScrollView *scrollView);
    void refreshScrollViewDataSourceDidFinishedLoading(ScrollView *scrollView);

    // How far the content must be pulled, and how much of the header stays open while loading.
    static constexpr qreal kTriggerDistance = 65;
    static constexpr qreal kLoadingHeight = 60;

protected:
    void layoutSubviews() override;
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    void setState(State state);
    bool isLoading();

    RefreshTableHeaderDelegate *m_delegate = nullptr;
    State m_state = State::Normal;
    Label *m_status = nullptr;
    Label *m_lastUpdated = nullptr;
};

} // namespace pf
