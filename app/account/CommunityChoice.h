// What the community screens do with a choice: with the caller's tag "1" the choice stays in the app
// (the screen records it), with any other tag it is announced by "changeCommuntiy" with the array
// (community id, community name). Either way the presented stack then closes.
#pragma once

#include <QString>

namespace pf {
class ViewController;
} // namespace pf

namespace community {

inline const QString kRecordingPage = QStringLiteral("1");

// The typed-defaults keys of a recorded choice; nothing reads them back.
void storeHandChoice(const QString &name, const QString &address, const QString &id);
void announce(const QString &id, const QString &name);
// Closes the modally presented stack that holds `screen` (animated).
void closeStack(pf::ViewController *screen);

} // namespace community
