// Settings of the complaint and repair screens that belong to the deployment.
#pragma once

#include <QString>

namespace RepairSettings {

// The host of the operator's praise page ("/suggestion/praise"); without it the API server's origin.
inline const QString kPraiseHostKey = QStringLiteral("HALVIO_PRAISE_HOST");

// The praise page of the user with `userId`, the id percent-encoded.
QString praisePage(const QString &userId);

} // namespace RepairSettings
