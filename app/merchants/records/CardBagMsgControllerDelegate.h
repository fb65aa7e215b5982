// What the opener of a card's message list hears: every message loaded so far after each page that
// arrived, and, when the member leaves the list, that the card's message counters were cleared.
#pragma once

#include <QJsonObject>
#include <QList>

class CardBagMsgControllerDelegate {
public:
    virtual ~CardBagMsgControllerDelegate() = default;
    virtual void giveShopAdData(const QList<QJsonObject> &dataArray) { Q_UNUSED(dataArray); }
    virtual void removeCellBubblesOfCardMsg() {}
};
