// What the profile screen may tell its opener. Every operation is optional; the profile sends only
// `updateProfileSuc`, after a save, an avatar upload or an address change.
#pragma once

class ProfileControllerDelegate {
public:
    virtual ~ProfileControllerDelegate() = default;
    virtual void updateProfileSuc() {}
    virtual void profileLogout() {}
    virtual void hideTabbar() {}
};
