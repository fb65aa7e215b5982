// What a host of the address popup may be told: the address was saved, and the popup wants to go.
#pragma once

class UserAddressDelegate {
public:
    virtual ~UserAddressDelegate() = default;
    virtual void userDelegateEvent() {}
    virtual void hideAddressView() {}
};
