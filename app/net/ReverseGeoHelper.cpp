/*
 * Asks a web service for the street address of a latitude and longitude and hands the outcome to
 * one of two closures. ReverseLat builds the request URL from the configured geocode base and
 * sends a GET. It also returns that URL at once. When the reply comes, addressOf sorts it into
 * either an address text or an error, and the matching closure is called. A transport failure goes
 * straight to the failure closure.
 */
#include "app/net/ReverseGeoHelper.h"

#include "app/common/AppEnvironment.h"
#include "app/net/BaseHttpClient.h"
#include "platform/foundation/Format.h"
#include "platform/http/HttpTransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <variant>

namespace {

// The first result's address; an empty body reads as a reply without results. An error status or a body
// that is not JSON is a failure, not an address that happens to be empty.
std::variant<QString, pf::HttpError> addressOf(const pf::HttpResponse &response, const QString &base)
{
    // Any status outside 200…299 fails before the body is read, even if that body holds results.
    if (response.status < 200 || response.status > 299)
        return pf::HttpError::badStatus(response.status);
    // A blank or whitespace-only body counts as success with an empty address, not as JSON that
    // fails to parse.
    if (response.body.trimmed().isEmpty())
        return QString(QLatin1String(""));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return BaseHttpClient::serverError(BaseHttpClient::kNotJson, base);
    // Valid JSON of the wrong shape also gives an empty address. A top-level array, a missing
    // "results" key or an empty list makes `at(0)` undefined, its object empty, and the key below
    // it absent.
    const QJsonArray results = document.object().value(QLatin1String("results")).toArray();
    const QJsonValue address = results.at(0).toObject().value(QLatin1String("formatted_address"));
    // An address that is present but not a string, such as a number or null, also becomes empty
    // text.
    return address.isString() ? address.toString() : QString(QLatin1String(""));
}

} // namespace

QString ReverseGeoHelper::ReverseLat(float lat, float lon, QObject *context, Suc blockSuc,
                                     Failure blockFailed)
{
    const QString &origin = AppEnvironment::current().geocodeBaseUrl();
    const QString base = origin.isEmpty() ? origin : origin + QLatin1Char('/');
    const QString url = base + pf::format("maps/api/geocode/json?latlng=%f,%f&sensor=true&language=zh-CN",
                                          double(lat), double(lon));
    // The sender is taken before the request and copied into both closures. Neither closure
    // reports anything unless `sender.answered()` holds when the reply or the error arrives.
    const BaseHttpClient::Sender sender = BaseHttpClient::Sender::now();
    AppEnvironment::current().uploadTransport().send(
        pf::HttpMethod::Get, url, {}, context,
        [sender, blockSuc, blockFailed, base](const pf::HttpResponse &response) {
            if (!sender.answered())
                return;
            auto address = addressOf(response, base);
            if (auto *error = std::get_if<pf::HttpError>(&address)) {
                if (blockFailed)
                    blockFailed(response.url, *error);
            } else if (blockSuc) {
                blockSuc(response.url, std::get<QString>(address));
            }
        },
        [sender, blockFailed](const QString &sentUrl, const pf::HttpError &error) {
            if (sender.answered() && blockFailed)
                blockFailed(sentUrl, error);
        },
        sender.group());
    // This is the URL as built, returned before any reply; the closures receive the URL from the
    // response or the transport instead.
    return url;
}
