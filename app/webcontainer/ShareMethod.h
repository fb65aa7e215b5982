// Small shared utilities: a shadow gradient, time-stamped random names, pictures saved as JPEG files, and
// the camera-permission check run before the camera opens.
#pragma once

#include "app/shell/scan/CameraPermission.h"

#include <QImage>
#include <QRectF>
#include <QString>

class GradientLayer;

class ShareMethod {
public:
    static inline const QString kCameraDeniedTitle = CameraPermission::kDeniedTitle;
    static inline const QString kCameraDeniedMessage = CameraPermission::kDeniedMessage;

    // Black at 30 % opacity at the top fading to transparent at the bottom. The caller owns it.
    static GradientLayer *createShadowWithFrame(const QRectF &frame);
    // Local time "HHmmssSSSS" followed by a random number from 0 to 9999, without leading zeros.
    static QString randString();
    // Local time "yyyyMMddHHmmssSSSS" followed by a random number from 0 to 99999.
    static QString randStringLong();
    // Writes the picture as a JPEG (quality 1.0) named randString() + ".jpg" into "Images" in the documents
    // folder, atomically; answers its path, or an empty text when it could not be written.
    static QString writeImageToFile(const QImage &image);
    // Whether the camera may be used now (CameraPermission, shared with the scanners).
    static bool checkIfCameraAvailable();
};
