// Whether the camera may be used now, by the camera's permission for video. Systems below 7.0 answer no.
// An undecided user is asked and the answer is yes at once (the user's choice is only logged); a
// restricted camera answers no; a user who refused sees an alert saying where to allow it.
#pragma once

#include <QString>

class CameraPermission {
public:
    static inline const QString kDeniedTitle = QStringLiteral("提示");
    static inline const QString kDeniedMessage = QStringLiteral("请在设备的 设置-隐私-相机 中允许访问相机。");

    static bool checkIfCameraAvailable();
};
