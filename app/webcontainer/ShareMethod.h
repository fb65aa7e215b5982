// Small shared utilities: a shadow gradient, time-stamped random names, pictures saved as JPEG files, and
// the camera-permission check run before the camera opens.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class GradientLayer;

class ShareMethod {
public:
    static inline const QString kCameraDeniedTitle = QStringLiteral("提示");
    static inline const QString kCameraDeniedMessage =
        QStringLiteral("请在设备的 设置-隐私-相机 中允许访问相机。");

    // Black at 30 % opacity at the top fading to transparent at the bottom. The caller owns it.
    static GradientLayer *createShadowWithFrame(const QRectF &frame);
    // Local time "HHmmssSSSS" followed by a random number from 0 to 9999, without leading zeros.
    static QString randString();
    // Local time "yyyyMMddHHmmssSSSS" followed by a random number from 0 to 99999.
    static QString randStringLong();
    // Writes the picture as a JPEG (quality 1.0) named randString() + ".jpg" into "Images" in the documents
    // folder, atomically; answers its path, or an empty text when it could not be written.
    static QString writeImageToFile(const QImage &image);
    // Whether the camera may be used now. Systems below 7.0 answer no; an undecided user is asked and the
    // answer is yes at once; a user who refused sees an alert saying where to allow it.
    static bool checkIfCameraAvailable();
};
