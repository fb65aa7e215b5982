/*
 * Scales images off the main thread through one shared instance. cropImage hands a copy of the
 * source to a background job on the queue labelled kQueueLabel. That job writes its result into a
 * slot both callbacks share, and the main-thread completion reads that slot and passes it on.
 */
#include "app/views/BMImageCroper.h"

#include "platform/device/ImageOps.h"
#include "platform/foundation/Scheduler.h"

#include <memory>

BMImageCroper &BMImageCroper::sharedInstance()
{
    static BMImageCroper instance; // made once, thread-safe
    return instance;
}

QImage BMImageCroper::imageWithImageSimple(const QImage &image, QSizeF size)
{
    // The size is rounded to whole pixels, so 80.4×59.6 becomes 80×60. A zero or negative side
    // makes an empty size, and that returns a null image.
    const QSize pixels(qRound(size.width()), qRound(size.height()));
    if (image.isNull() || pixels.isEmpty())
        return {};
    QImage scaled = pf::ImageOps::redrawn(image, pixels);
    // With a pixel ratio of 1, the result's size in points equals its size in pixels.
    scaled.setDevicePixelRatio(1);
    return scaled;
}

void BMImageCroper::cropImage(const QImage &image, QSizeF size, QObject *context,
                              std::function<void(const QImage &)> complete)
{
    // The slot is shared because the job and the completion run at different times on different
    // threads. The job fills it before the completion reads it.
    auto result = std::make_shared<QImage>();
    pf::Scheduler::shared().background(
        QString::fromLatin1(kQueueLabel),
        [image, size, result] { *result = imageWithImageSimple(image, size); }, context,
        [result, complete = std::move(complete)] {
            // An empty callback is allowed; the scaling then simply goes unused.
            if (complete)
                complete(*result);
        });
}
