// How the door-access detail screens report back to the hub; each callback is optional.
#pragma once

// An application was answered.
class ReplyDelegate {
public:
    virtual ~ReplyDelegate() = default;
    virtual void approveHandleCompleted() {}
};

// An authorisation was revoked or given again.
class AccessDetailsDelegate {
public:
    virtual ~AccessDetailsDelegate() = default;
    virtual void accessHandleCompleted() {}
};

// An application was sent again.
class ApplyDetailDelegate {
public:
    virtual ~ApplyDetailDelegate() = default;
    virtual void applyHandleCompleted() {}
};
