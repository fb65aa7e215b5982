// One picture of the home screen's activity block, with a title and a subtitle over it.
#pragma once

#include "app/views/NetImageView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

#include <QPointer>

class ActivityItemCell : public pf::CollectionViewCell {
    Q_OBJECT
public:
    explicit ActivityItemCell(const QRectF &frame = {});

    NetImageView *itemImage() const { return m_itemImage; }
    pf::Label *lblTitle() const { return m_lblTitle; }
    pf::Label *subTitle() const { return m_subTitle; }

protected:
    void layoutSubviews() override;

private:
    QPointer<NetImageView> m_itemImage;
    QPointer<pf::Label> m_lblTitle;
    QPointer<pf::Label> m_subTitle;
};
