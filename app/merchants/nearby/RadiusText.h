// How a search radius in metres reads: three digits in metres ("500米"), four or more in whole
// kilometres, cut ("1500" reads "1千米"), anything shorter as it is.
#pragma once

#include <QString>

namespace radiustext {

QString text(const QString &radius);

} // namespace radiustext
