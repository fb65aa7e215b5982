// The head of a card's detail table: the merchant's promotion text on its background, and under it the
// newest merchant message (its picture, its text and the unread count of the card's messages) with an
// arrow to the card's message list.
#pragma once

#include "app/merchants/BadgeLabel.h"
#include "app/views/NetImageView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

class CardDetailHeaderView : public pf::View {
    Q_OBJECT
public:
    explicit CardDetailHeaderView(const QRectF &frame);

    pf::View *topView() const { return m_topView; }
    pf::Label *lblPromotion() const { return m_lblPromotion; }
    pf::ImageView *imgPromotion() const { return m_imgPromotion; }
    pf::View *contentView() const { return m_contentView; }
    pf::Label *lblTitle() const { return m_lblTitle; }
    pf::Label *lblMsg() const { return m_lblMsg; }
    NetImageView *imgLogo() const { return m_imgLogo; }
    pf::ImageView *imgArrow() const { return m_imgArrow; }
    BadgeLabel *lblBadge() const { return m_lblBadge; }

private:
    QPointer<pf::View> m_topView;
    QPointer<pf::Label> m_lblPromotion;
    QPointer<pf::ImageView> m_imgPromotion;
    QPointer<pf::View> m_contentView;
    QPointer<pf::Label> m_lblTitle;
    QPointer<pf::Label> m_lblMsg;
    QPointer<NetImageView> m_imgLogo;
    QPointer<pf::ImageView> m_imgArrow;
    QPointer<pf::Label> m_lblTopLine;
    QPointer<BadgeLabel> m_lblBadge;
};
