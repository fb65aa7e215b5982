// What the message type menu tells its owner; both are optional.
#pragma once

#include <QString>

class MenuListDelegate {
public:
    virtual ~MenuListDelegate() = default;
    // An entry was tapped: its type number and its text.
    virtual void didSelectMsgType(int type, const QString &name)
    {
        Q_UNUSED(type);
        Q_UNUSED(name);
    }
    // The dimmed area was tapped; the menu stays open until the owner closes it.
    virtual void didHiddenMenuList() {}
};
