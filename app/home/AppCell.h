// One entry of an app grid (the home screen's and the More screen's): an icon over its name, with the
// grid's lines on the left and at the bottom, laid out for 80 × 70 points.
#pragma once

#include "app/views/NetImageView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

#include <QPointer>

class AppCell : public pf::CollectionViewCell {
    Q_OBJECT
public:
    explicit AppCell(const QRectF &frame = {});

    NetImageView *itemImage() const { return m_itemImage; }
    pf::Label *lblName() const { return m_lblName; }

    // Shows `name` and, when `img` names a jpg, jpeg or png picture, loads it; otherwise the placeholder.
    void fill(const QString &name, const QString &img);
    // An empty position: no name, the placeholder.
    void clear();

private:
    QPointer<NetImageView> m_itemImage;
    QPointer<pf::Label> m_lblName;
};
