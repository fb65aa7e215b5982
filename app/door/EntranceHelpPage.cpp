/*
 * Reads the help page from its documents copy, giving an empty page when no path comes back or the
 * file won't open.
 */
#include "app/door/EntranceHelpPage.h"

#include "platform/foundation/Files.h"

#include <QFile>

EntranceHelpPage::Page EntranceHelpPage::loadHtmlFile()
{
    const QString path = pf::Files::shippedFileInDocuments(kFileName);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {QString::fromUtf8(file.readAll()), QUrl::fromLocalFile(path)};
}
