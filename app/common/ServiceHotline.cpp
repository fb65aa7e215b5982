#include "app/common/ServiceHotline.h"

#include "app/common/AppEnvironment.h"

namespace ServiceHotline {

QString digits()
{
    QString digits;
    // Keeps only digit characters, so "4008-009 600" becomes "4008009600".
    for (const QChar c : AppEnvironment::serviceAddress(kSettingKey, kDefault))
        if (c.isDigit())
            digits += c;
    return digits;
}

QString dashed()
{
    const QString number = digits();
    // A setting without exactly ten digits comes back undashed, as its bare digits.
    if (number.size() != 10)
        return number;
    return number.left(4) + QLatin1Char('-') + number.mid(4, 3) + QLatin1Char('-') + number.mid(7);
}

} // namespace ServiceHotline
