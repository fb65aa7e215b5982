// The callout of a merchant's pin: the merchant's name with "详情" beside it, its address and telephone;
// "详情" opens the merchant (see NearbyMerchantOpener) on the tab's navigation stack. Without a merchant
// it keeps its size and shows nothing.
#pragma once

#include "app/merchants/nearby/NearbyCallout.h"
#include "app/merchants/nearby/SurroundingCard.h"
#include "platform/ui/NavigationController.h"

#include <QPointer>

class CardAnnotation : public NearbyCallout {
    Q_OBJECT
public:
    CardAnnotation(const QSizeF &size, const std::shared_ptr<SurroundingCard> &card);

    std::shared_ptr<SurroundingCard> card() const { return m_card; }
    pf::NavigationController *navigationController() const { return m_navigationController; }
    void setNavigationController(pf::NavigationController *navigation)
    {
        m_navigationController = navigation;
    }

    void goToCardDetail();

private:
    std::shared_ptr<SurroundingCard> m_card;
    QPointer<pf::NavigationController> m_navigationController;
    pf::View *m_telView = nullptr;
    pf::Label *m_tel = nullptr;
};
