#include "server/StateRoutes.h"

#include "server/DoorRoutes.h"
#include "server/PaymentRoutes.h"
#include "server/PropertyFeeRoutes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace server {

std::vector<std::unique_ptr<StateRoutes>> builtInStateRoutes()
{
    std::vector<std::unique_ptr<StateRoutes>> kinds;
    kinds.push_back(std::make_unique<PaymentRoutes>());
    kinds.push_back(std::make_unique<PropertyFeeRoutes>());
    kinds.push_back(std::make_unique<DoorRoutes>());
    return kinds;
}

QString readStateSeed(const StateRoutes &routes, const QString &folder, QJsonObject *seed)
{
    const QString path = QDir(folder).filePath(QStringLiteral("state/%1.json").arg(routes.name()));
    *seed = QJsonObject();
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1: %2").arg(path, file.errorString());
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return QStringLiteral("%1: not a JSON object (%2)").arg(path, error.errorString());
        *seed = document.object();
    }
    return {};
}

} // namespace server
