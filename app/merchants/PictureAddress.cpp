/*
 * Judges an address to be a picture by substring anywhere, so "a.png.txt" counts and "a.gif" does
 * not.
 */
#include "app/merchants/PictureAddress.h"

namespace pictureaddress {

bool looksLikePicture(const QString &url)
{
    const QString lower = url.toLower();
    return lower.contains(QLatin1String(".jpg")) || lower.contains(QLatin1String(".jpeg")) ||
           lower.contains(QLatin1String(".png"));
}

} // namespace pictureaddress
