/*
 * Constructs a reusable view by handing its frame to View.
 */
#include "platform/ui/CollectionReusableView.h"

namespace pf {

CollectionReusableView::CollectionReusableView(const QRectF &frame) : View(frame) {}

} // namespace pf
