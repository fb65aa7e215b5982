// Date components written as the moment they name in the device's calendar, in the locale's own wording
// at `dateStyle` and `timeStyle`: an hour and a half with only a short time style reads "01:30". Both
// styles None (the start) give an empty text.
#pragma once

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormat.h"

#include <QString>

class DateComponentsFormatter {
public:
    int style = 0;
    pf::DateFormat::Style dateStyle = pf::DateFormat::Style::None;
    pf::DateFormat::Style timeStyle = pf::DateFormat::Style::None;

    QString stringForObjectValue(const pf::DateComponents &components) const;
};
