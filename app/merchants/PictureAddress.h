// The picture test of the coupon claim and the card message: the lower-cased address contains ".jpg",
// ".jpeg" or ".png" anywhere in it.
#pragma once

#include <QString>

namespace pictureaddress {

bool looksLikePicture(const QString &url);

} // namespace pictureaddress
