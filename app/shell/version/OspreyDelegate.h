// What an observer of the version checker hears; every operation is optional.
#pragma once

class OspreyDelegate {
public:
    virtual ~OspreyDelegate() = default;
    virtual void ospreyDidShowUpdateDialog() {}
    virtual void ospreyUserDidLaunchAppStore() {}
    virtual void ospreyUserDidSkipVersion() {}
    virtual void ospreyUserDidCancel() {}
};
