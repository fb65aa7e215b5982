// What the opener of an activity message hears after the member answered: the answer is in the
// screen's `msg` now. The screen takes its opener as the named value "activityDelegate" of this type.
#pragma once

#include <QMetaType>

class ActivityControllerDelegate {
public:
    virtual ~ActivityControllerDelegate() = default;
    virtual void refreshData() {}
};

Q_DECLARE_METATYPE(ActivityControllerDelegate *)
