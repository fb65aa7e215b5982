// What the pull-to-refresh header and the load-more footer share: a panel at one end of a table's
// content that reads "pull" (Normal), "let go" (Pulling) or loading. Pulled past kTriggerDistance and let
// go, it asks its delegate to load, holds that end of the content inset open at kLoadingHeight and
// shows a spinner until the owner says loading has finished. Which end, how far it is pulled and its
// texts are the subclass's.
#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/View.h"

namespace pf {

class Label;
class ScrollView;

class PullToLoadPanel : public View {
    Q_OBJECT
public:
    enum class State { Normal, Pulling, Loading };

    ~PullToLoadPanel() override;

    State state() const { return m_state; }
    QString statusText() const;

    // How far the content must be pulled, and how much of the panel stays open while loading.
    static constexpr qreal kTriggerDistance = 65;
    static constexpr qreal kLoadingHeight = 60;

protected:
    // `edge` is the end of the content inset the panel holds open: &EdgeInsets::top or ::bottom.
    PullToLoadPanel(const QRectF &frame, qreal EdgeInsets::*edge, const QString &normalText,
                    const QString &pullingText);

    static Color textColor();
    Label *statusLabel() const { return m_status; }
    void setState(State state);

    // While dragging: Pulling falls back to Normal when `fallsBack`, Normal turns to Pulling when
    // `passes`; neither while the data source is loading.
    void trackPull(bool fallsBack, bool passes);
    // On letting go: starts loading when pulled `past` the trigger and nothing is loading yet.
    void startLoadingIfPast(ScrollView *scrollView, bool past);
    // Closes the inset again and returns to Normal.
    void closeAfterLoading(ScrollView *scrollView);
    void drawSpinner(QPainter &painter, const QPointF &centre) const;

    virtual bool delegateIsLoading() = 0;
    virtual void tellDelegateToLoad() = 0;

private:
    qreal EdgeInsets::*m_edge;
    QString m_normalText;
    QString m_pullingText;
    State m_state = State::Normal;
    Label *m_status = nullptr;
};

} // namespace pf
