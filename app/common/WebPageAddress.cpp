/*
 * Decides whether a text can be opened as a web page: after trimming, a strict-mode valid http or
 * https address with a host.
 */
#include "app/common/WebPageAddress.h"

#include <QUrl>

bool isWebPageAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return !trimmed.isEmpty() && url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
