// What the opener of a vote message hears after the member voted: the vote is in the screen's `msg` now.
// The screen takes its opener as the named value "voteDelegate" of this type.
#pragma once

#include <QMetaType>

class VoteDetailControllerDelegate {
public:
    virtual ~VoteDetailControllerDelegate() = default;
    virtual void refreshData() {}
};

Q_DECLARE_METATYPE(VoteDetailControllerDelegate *)
