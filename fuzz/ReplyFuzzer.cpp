// A reply body of the API server through the client's body handling and screening, then into the
// records built from replies: exactly one closure runs, a success always carries a dictionary, a failure
// always the client's code and a message, and the records hold whatever the dictionary gave them.
#include "app/common/BaseModel.h"
#include "app/common/LMUserDetail.h"
#include "app/net/BaseHttpClient.h"
#include "app/net/LMClientAPI.h"
#include "fuzz/FuzzSupport.h"
#include "platform/http/HttpTransport.h"

#include <optional>

using fuzzsupport::require;

namespace {

// The smallest BaseModel with fields of its own: `field` answers the member for its two keys and
// leaves every other key to the base.
class Record : public BaseModel {
public:
    QString oid;
    QString name;

protected:
    QString *field(const QString &key) override
    {
        if (QString *f = fieldIn(key, {{"oid", &oid}, {"name", &name}}))
            return f;
        return BaseModel::field(key);
    }
};

// Runs a screened dictionary through a BaseModel record, a user record with its archive round
// trip, and the reading of an issued pair.
void checkRecords(const QJsonObject &reply)
{
    Record record;
    record.initWithDataDict(reply);
    const QJsonValue id = reply.value(QLatin1String("id"));
    // A JSON null counts the same as a missing "id": both must leave `oid` null.
    require(record.oid.isNull() == (id.isUndefined() || id.isNull()), "a record's id follows the reply");

    const LMUserDetail user = LMUserDetail::userDetailWithDic(reply);
    // The user is encoded and decoded again, and the four compared fields must come back equal.
    const std::optional<LMUserDetail> back = LMUserDetail::initWithCoder(user.encodeWithCoder());
    require(back.has_value(), "an archived user record reads back");
    require(back->ID == user.ID && back->name == user.name && back->mobile == user.mobile &&
                back->showInNeighbor == user.showInNeighbor,
            "an archived user record reads back unchanged");
    if (LMClientAPI::isUserReply(reply))
        require(!user.ID.isEmpty(), "a log-in reply taken as a user names one");

    // `issuedPair` answers a pair only for some replies; when it does, the reply's "key" must have
    // been text or a number and neither half may be null.
    if (const auto pair = BaseHttpClient::issuedPair(reply)) {
        const QJsonValue key = reply.value(QLatin1String("key"));
        require(key.isString() || key.isDouble(), "only a text or a number is a key");
        require(!pair->first.isNull() && !pair->second.isNull(), "an issued pair is two texts");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const pf::HttpResponse response{QStringLiteral("http://127.0.0.1:8931/1.0/customer?key=1"), 200,
                                    fuzzsupport::bytes(data, size)};
    int successes = 0;
    int failures = 0;
    std::optional<QJsonObject> screened;
    // Shared by the screening's failure and by `answer`'s own, so both paths are held to the same
    // URL, code and message.
    const auto failed = [&](const QString &url, const pf::HttpError &error) {
        ++failures;
        require(url == response.url, "a failure names the request");
        require(error.code == BaseHttpClient::kServerErrorCode && !error.description.isEmpty(),
                "a failure carries the client's code and a message");
    };
    BaseHttpClient::answer(response, QString(),
                           BaseHttpClient::screening(
                               [&](const QString &url, const QJsonObject &reply) {
                                   ++successes;
                                   require(url == response.url, "a success names the request");
                                   screened = reply;
                               },
                               failed),
                           failed);
    require(successes + failures == 1, "a screened reply ends in exactly one closure");

    // A second pass over the same response without screening, where any JSON value may reach the
    // success closure; it still has to be a dictionary or a list.
    int raw = 0;
    BaseHttpClient::answer(
        response, QString(),
        [&](const QString &, const QJsonValue &reply) {
            ++raw;
            require(reply.isObject() || reply.isArray(), "a raw reply is a dictionary or a list");
        },
        [&](const QString &, const pf::HttpError &) { ++raw; });
    require(raw == 1, "a raw reply ends in exactly one closure");

    // Only a screened success reaches the record checks.
    if (screened)
        checkRecords(*screened);
    Record fromText;
    // The raw body, with no screening in front, goes straight into a record; this only has to run
    // without breaking.
    fromText.initWithData(response.body);
    return 0;
}
