// The operator's customer-service hotline, a setting of the deployment: the About and help screens dial
// it, and the payment result and the offset address tips name it.
#pragma once

#include <QString>

namespace ServiceHotline {

// The settings key; the hotline's ten digits, with or without dashes or blanks.
inline const QString kSettingKey = QStringLiteral("HALVIO_SERVICE_HOTLINE");
inline const QString kDefault = QStringLiteral("4008009600");

// The hotline's digits, without dashes or blanks.
QString digits();
// Ten digits shown as 4-3-3 ("4008-009-600"); any other number as its digits.
QString dashed();

} // namespace ServiceHotline
