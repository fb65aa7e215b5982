// What the opener of a card's transactions hears when the member leaves them: the transaction bubbles
// of the card's rows can go.
#pragma once

#include <QMetaType>

class TranstionControllerDelegate {
public:
    virtual ~TranstionControllerDelegate() = default;
    virtual void removeCellBubbles() {}
};

Q_DECLARE_METATYPE(TranstionControllerDelegate *)
