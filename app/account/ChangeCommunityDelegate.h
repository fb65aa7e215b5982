// What the community chooser tells its opener. Every operation is optional: the default answers false,
// which tells the chooser the opener does not take the call.
#pragma once

#include <QString>

class ChangeCommunityDelegate {
public:
    virtual ~ChangeCommunityDelegate() = default;
    // The chosen community: its id, its name and the province, city and district names run together.
    virtual bool didPressedSaveButtonGetCommunityID(const QString &communityID, const QString &communityName,
                                                    const QString &regionsName)
    {
        Q_UNUSED(communityID);
        Q_UNUSED(communityName);
        Q_UNUSED(regionsName);
        return false;
    }
    // The opener's finish; the chooser itself never sends it.
    virtual bool didPressedFinishButton() { return false; }
};
