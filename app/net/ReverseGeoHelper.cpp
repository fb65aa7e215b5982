#include "app/net/ReverseGeoHelper.h"

#include "app/common/AppEnvironment.h"
#include "platform/foundation/Format.h"
#include "platform/http/HttpTransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString ReverseGeoHelper::ReverseLat(float lat, float lon, QObject *context, Suc blockSuc,
                                     Failure blockFailed)
{
    QString base = AppEnvironment::current().geocodeBaseUrl();
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString url = base + pf::format("maps/api/geocode/json?latlng=%f,%f&sensor=true&language=zh-CN",
                                          double(lat), double(lon));
    AppEnvironment::current().uploadTransport().send(
        pf::HttpMethod::Get, url, {}, context,
        [blockSuc](const pf::HttpResponse &response) {
            const QJsonArray results =
                QJsonDocument::fromJson(response.body).object().value(QLatin1String("results")).toArray();
            const QJsonValue address = results.at(0).toObject().value(QLatin1String("formatted_address"));
            if (blockSuc)
                blockSuc(response.url, address.isString() ? address.toString() : QString(QLatin1String("")));
        },
        [blockFailed](const QString &sentUrl, const pf::HttpError &error) {
            if (blockFailed)
                blockFailed(sentUrl, error);
        });
    return url;
}
