// The random token that names a page of one resident's (a plan order's pay page, the repair partner's
// form) in an address the web view opens without a key: 128 random bits as hex, so that no other page of
// any resident's is named by it and none is guessed.
#pragma once

#include <QString>

namespace server {

QString pageToken();

} // namespace server
