// Scales pictures to an exact size on its own serial background queue, one after another in the order
// asked, and hands each result back on the main thread.
#pragma once

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <functional>

class BMImageCroper {
public:
    static constexpr const char *kQueueLabel = "BMImageCroper";

    static BMImageCroper &sharedInstance();

    // Drawn into a new bitmap of exactly `size` at scale 1, stretched (proportions not kept).
    static QImage imageWithImageSimple(const QImage &image, QSizeF size);
    // Scales on the queue, then calls `complete` on the main thread unless `context` (when given) is gone.
    void cropImage(const QImage &image, QSizeF size, QObject *context,
                   std::function<void(const QImage &)> complete);

private:
    BMImageCroper() = default;
};
