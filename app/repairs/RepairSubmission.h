// Sending a complaint or repair, shared by the forms and the compact sender: a signed form POST whose
// accepted reply goes to `accepted` after the loading HUD is hidden; an empty reply shows "网络错误" and
// a failure its text, each for 1 s. `ended` runs first on every outcome.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QJsonObject>
#include <functional>

namespace RepairSubmission {

void send(const QString &path, const BaseHttpClient::Params &form, QObject *context,
          std::function<void(const QJsonObject &reply)> accepted, std::function<void()> ended);

} // namespace RepairSubmission
