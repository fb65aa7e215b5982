// What the opener of a card's message list hears when the member leaves it, after the card's message
// counters were cleared.
#pragma once

class CardBagMsgControllerDelegate {
public:
    virtual ~CardBagMsgControllerDelegate() = default;
    virtual void removeCellBubblesOfCardMsg() {}
};
