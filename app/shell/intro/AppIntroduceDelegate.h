// Told by the intro pages once the user has swiped past the last one.
#pragma once

class AppIntroduceDelegate {
public:
    virtual ~AppIntroduceDelegate() = default;
    virtual void goToHomeController() = 0;
};
