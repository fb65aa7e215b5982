// What the payment-address form tells its opener. Every operation is optional: the default answers
// false, which tells the form the opener does not take the call.
#pragma once

class AddCommunityViewControllerDelegate {
public:
    virtual ~AddCommunityViewControllerDelegate() = default;
    // After a successful save; the form then pops itself.
    virtual bool modificationFinish() { return false; }
};
