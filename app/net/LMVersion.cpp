/*
 * Asks the version path about this build, with or without the bundle's version in the query.
 */
#include "app/net/LMVersion.h"

#include "app/net/ApiSupport.h"
#include "platform/foundation/Bundle.h"

#include <QVariant>

QString LMVersion::checkIfNewVersionBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    // The version passes through `api::pathValue` before it is joined into the query. An empty
    // version still yields "version=".
    const QString path =
        kPath + QStringLiteral("?version=") + api::pathValue(bundleVersion()) + QStringLiteral("&type=ios");
    return api::get(path, {}, {context, blockSuc, blockFailed});
}

QString LMVersion::getNewVersionUrlBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::get(kPath, {}, {context, blockSuc, blockFailed});
}

QString LMVersion::bundleVersion()
{
    // A missing key gives an invalid QVariant, whose text is empty.
    return pf::Bundle::infoValue(QStringLiteral("CFBundleVersion")).toString();
}
