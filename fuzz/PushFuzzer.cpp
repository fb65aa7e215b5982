// A remote push payload through HandlePush, and the counter operations a payload's card and kind reach
// through LocalizePush: nothing breaks, and a counter always reads as the text of a number.
#include "app/shell/push/HandlePush.h"
#include "app/shell/push/LocalizePush.h"
#include "fuzz/FuzzSupport.h"

#include <QCoreApplication>
#include <QJsonDocument>

using fuzzsupport::require;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(fuzzsupport::bytes(data, size));
    if (!document.isObject())
        return 0;
    const QJsonObject payload = document.object();
    LocalizePush &push = LocalizePush::shareLocalizePush();
    // The cards' counters as a download would have stored them, from the input's "msgs" when it has one.
    if (const auto counters = HandlePush::countersFromReply(QJsonObject{
            {QStringLiteral("result"), 0}, {QStringLiteral("msgs"), payload.value(QLatin1String("msgs"))}}))
        push.updatePushArray(*counters);
    HandlePush::handelPushMessage(payload);
    // The counter download it may start fails at once; let its closure run.
    QCoreApplication::processEvents();

    const QStringList parts = payload.value(QLatin1String("m")).toString().split(QLatin1Char('|'));
    const QString kind = parts.first();
    const QString cardId = parts.value(1);
    const QString amounts = payload.value(QLatin1String("n")).toVariant().toString();
    push.updateCardId(cardId, kind, amounts);
    push.updateLoaclCardId(cardId, kind);
    bool isNumber = false;
    const qint64 amount = push.getAmountCardId(cardId, kind).toLongLong(&isNumber);
    require(isNumber && amount >= 0, "a counter is the text of a count");
    require(push.getHomeBadgle(cardId) >= 0 && push.getUnReadBadgleCount() >= 0, "badges are never negative");
    push.removeBudgleCardId(cardId, {kind});
    QCoreApplication::processEvents();
    push.removePushDic();
    return 0;
}
