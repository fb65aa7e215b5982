/*
 * Sizes the community's callout to the given width, an 80-point height and its text.
 */
#include "app/merchants/nearby/CommunityAnnotation.h"

#include "platform/ui/Label.h"

CommunityAnnotation::CommunityAnnotation(const QSizeF &size, const QString &address, const QString &name)
    : NearbyCallout(QSizeF(size.width(), 80), 182)
{
    fill(name, address);
    finish(this->address()->frame().bottom() + 15);
}
