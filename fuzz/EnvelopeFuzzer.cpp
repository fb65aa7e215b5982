// A reply to the business-agent envelope (the cards' unread counters) through screening, the counters'
// parsing and the stored counter list: the list stored reads back the same, and every counter and badge
// can be read and summed.
#include "app/net/BaseHttpClient.h"
#include "app/shell/push/HandlePush.h"
#include "app/shell/push/LocalizePush.h"
#include "fuzz/FuzzSupport.h"
#include "platform/http/HttpTransport.h"

#include <optional>

using fuzzsupport::require;

// Runs once before any input, so the shared application object, data folder and stores exist
// before the first call of the target below.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Only the body comes from the fuzzer; the URL and the 200 status are fixed, so every run
    // reaches the same handling of a successful envelope request.
    const pf::HttpResponse response{QStringLiteral("http://127.0.0.1:8931/1.0/parvel/businessagentRequest"),
                                    200, fuzzsupport::bytes(data, size)};
    std::optional<QJsonObject> screened;
    // Counts the runs of all three closures together, so the check below fails if a reply runs two
    // of them or none.
    int closures = 0;
    BaseHttpClient::answer(response, QString(),
                           BaseHttpClient::screening(
                               [&](const QString &, const QJsonObject &reply) {
                                   ++closures;
                                   screened = reply;
                               },
                               [&](const QString &, const pf::HttpError &) { ++closures; }),
                           [&](const QString &, const pf::HttpError &) { ++closures; });
    require(closures == 1, "an envelope reply ends in exactly one closure");
    // Only the screening's success closure fills `screened`; any failure ends the input here.
    if (!screened)
        return 0;

    const std::optional<QList<PushItem>> counters = HandlePush::countersFromReply(*screened);
    // Without a counter list the stored counters are left untouched.
    if (!counters)
        return 0;
    LocalizePush &push = LocalizePush::shareLocalizePush();
    push.updatePushArray(*counters);
    const std::optional<QList<PushItem>> stored = push.getPushArray();
    require(stored.has_value() && *stored == *counters, "the stored counters read back unchanged");
    for (const PushItem &item : *counters) {
        // Every kind from zero to kCounterCount is looked up by its name, so kinds the reply left
        // out are checked as well; the badge reads only run their code and their values are
        // dropped.
        for (int i = 0; i < PushItem::kCounterCount; ++i) {
            bool isNumber = false;
            item.counter(PushItem::kindName(i)).toLongLong(&isNumber);
            require(isNumber, "a counter is the text of a number");
        }
        (void)push.getHomeBadgle(item.cardid);
    }
    (void)push.getUnReadBadgleCount();
    (void)push.getSettingBadgleWithCoupon();
    // Done last, after every read, so the next input does not start from this one's stored
    // counters.
    push.removePushDic();
    return 0;
}
