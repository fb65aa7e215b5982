// A number over a picture, for a count shown on its own.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>

class PVBadgeBubble : public pf::ImageView {
    Q_OBJECT
public:
    PVBadgeBubble(const QRectF &frame, const pf::Image &image);

    // The number, "0" at first.
    pf::Label *badge() const { return m_badge; }

private:
    QPointer<pf::Label> m_badge;
};
