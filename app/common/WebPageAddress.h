// Whether a text from outside (a server reply, a list entry) may be opened as a web page: after trimming,
// a valid http or https address with a host. Nothing else is handed to a web view.
#pragma once

#include <QString>

bool isWebPageAddress(const QString &text);
