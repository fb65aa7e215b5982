// What the two callouts of the nearby maps share: a clear view with the name on top (system 17, shrinking
// to 8 to fit), a light line under it, "地址：" and the address below (system 14, as many lines as it
// needs, at least 30 points high), and the stretched "surrounding_callout" picture behind everything.
#pragma once

#include "platform/ui/View.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

class NearbyCallout : public pf::View {
    Q_OBJECT
public:
    pf::Label *address() const { return m_address; }

protected:
    NearbyCallout(const QSizeF &size, qreal nameWidth);
    // A grey caption such as "地址：" at `frame`.
    pf::Label *addCaption(pf::View *parent, const QRectF &frame, const QString &text);
    // Shows the texts; the address label grows when it needs more than 30 points.
    void fill(const QString &name, const QString &address);
    // The callout becomes `height` high and the background picture fills it.
    void finish(qreal height);

private:
    pf::ImageView *m_backgroundImg = nullptr;
    pf::Label *m_name = nullptr;
    pf::Label *m_address = nullptr;
};
