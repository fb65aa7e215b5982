/*
 * Groups small static helpers used around the web container: a shadow gradient layer, names made
 * from the local time plus a random number, saving a picture as a JPEG file, and the camera check
 * passed on to CameraPermission.
 */
#include "app/webcontainer/ShareMethod.h"

#include "app/views/GradientLayer.h"
#include "platform/device/ImageOps.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Random.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"

#include <QDir>
#include <QSaveFile>

GradientLayer *ShareMethod::createShadowWithFrame(const QRectF &frame)
{
    auto *layer = new GradientLayer(frame);
    layer->setColors({pf::Color::white(0, 0.3f), pf::Color::white(0, 0.0f)});
    return layer;
}

QString ShareMethod::randString()
{
    // The time and the random number are joined with no separator, and the number has no padding,
    // so the name's length varies from 11 to 14 characters.
    return pf::DateFormat::format(pf::Date::now(), QStringLiteral("HHmmssSSSS")) +
           QString::number(pf::Random::shared().bounded(10000));
}

QString ShareMethod::randStringLong()
{
    return pf::DateFormat::format(pf::Date::now(), QStringLiteral("yyyyMMddHHmmssSSSS")) +
           QString::number(pf::Random::shared().bounded(100000));
}

QString ShareMethod::writeImageToFile(const QImage &image)
{
    const QByteArray bytes = pf::ImageOps::jpeg(image, 1.0);
    if (bytes.isEmpty())
        return {};
    const QString folder = pf::Files::documentsFolder() + QStringLiteral("/Images");
    // mkpath also succeeds when the folder already exists, so only a failure to create it stops
    // the write.
    if (!QDir().mkpath(folder))
        return {};
    const QString path = folder + QLatin1Char('/') + randString() + QStringLiteral(".jpg");
    // QSaveFile writes to a temporary file and renames it on commit(), so a failed write leaves no
    // partial file at the path. A repeated name replaces the earlier file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return path;
}

bool ShareMethod::checkIfCameraAvailable()
{
    return CameraPermission::checkIfCameraAvailable();
}
