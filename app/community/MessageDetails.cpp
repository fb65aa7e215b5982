/*
 * Maps a message centre entry to the screen that shows it, chosen by its subtype. opens tells
 * whether an entry leads anywhere, and request fetches the details from the endpoint matching the
 * subtype. screenFor turns that reply into a screen made by class name through the screen
 * registry, or returns null when the reply lacks what that screen needs. counterOf gives a counter
 * name for each subtype except coupons. A caller calls request first and hands its reply to
 * screenFor with the same message.
 */
#include "app/community/MessageDetails.h"

#include "app/common/ISNull.h"
#include "app/common/ReplyText.h"
#include "app/merchants/records/FeedBack.h"
#include "app/merchants/records/UserInfo.h"
#include "app/net/LMCouponAPI.h"
#include "app/net/LMMessageAPI.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewController.h"

namespace messagedetails {

namespace {

const QString kTabFrame = QStringLiteral("pvTabBarController");

bool resultIsZero(const QJsonObject &reply)
{
    // Tests only the reply's "result" field; each case in screenFor checks the other fields it
    // needs.
    return pf::intValue(reply.value(QLatin1String("result"))) == 0;
}

std::unique_ptr<pf::ViewController> make(const char *className, QVariantMap values)
{
    // The class name is looked up in the shared registry, which is given the values to build the
    // screen with.
    return pf::ScreenRegistry::shared().create(QString::fromLatin1(className), values);
}

// The activity and vote screens take a dictionary holding only the reply's "msg_extinfo".
std::unique_ptr<pf::ViewController> messageScreen(const char *className, const MsgCenter &message,
                                                  const QJsonObject &reply, const QVariant &tabFrame)
{
    const QJsonValue extinfo = reply.value(QLatin1String("msg_extinfo"));
    // A non-zero result or a null extinfo yields no screen.
    if (!resultIsZero(reply) || ISNull::isNilOfSender(extinfo))
        return nullptr;
    return make(className, {{QStringLiteral("msg"), QJsonObject{{QStringLiteral("msg_extinfo"), extinfo}}},
                            {QStringLiteral("relativeID"), message.relatedid},
                            {kTabFrame, tabFrame}});
}

} // namespace

bool opens(const MsgCenter &message)
{
    switch (pf::intValue(message.subtype)) {
    case MsgCenter::Coupon:
    case MsgCenter::Booking:
    case MsgCenter::Feedback:
    case MsgCenter::CardMessage:
    case MsgCenter::Activity:
    case MsgCenter::Vote:
        // The subtype text must also be non-empty, so an empty subtype is refused even when its
        // number falls on one of these cases.
        return !message.subtype.isEmpty();
    default:
        return false;
    }
}

QString counterOf(const MsgCenter &message)
{
    // Coupon messages, which opens accepts, get no counter and return an empty string.
    switch (pf::intValue(message.subtype)) {
    case MsgCenter::Booking:
        return QStringLiteral("c5");
    case MsgCenter::Feedback:
        return QStringLiteral("c7");
    case MsgCenter::CardMessage:
        return QStringLiteral("c1");
    case MsgCenter::Activity:
        return QStringLiteral("c14");
    case MsgCenter::Vote:
        return QStringLiteral("c15");
    default:
        return {};
    }
}

void request(const MsgCenter &message, QObject *context, BaseHttpClient::Suc suc,
             BaseHttpClient::Failure failed)
{
    // Only coupons, bookings and feedback have their own endpoints. Every other subtype, including
    // card, activity and vote messages, is fetched as a message by its related id.
    switch (pf::intValue(message.subtype)) {
    case MsgCenter::Coupon:
        LMCouponAPI::couponOverdueWithSnID(message.relatedid, context, std::move(suc), std::move(failed));
        break;
    case MsgCenter::Booking:
        LMMessageAPI::getAppointmentInfoWithAID(message.relatedid, context, std::move(suc),
                                                std::move(failed));
        break;
    case MsgCenter::Feedback:
        LMMessageAPI::getFeetBackInfoWithAID(message.relatedid, context, std::move(suc), std::move(failed));
        break;
    default:
        LMMessageAPI::getMessageInfoWithMsgID(message.relatedid, context, std::move(suc), std::move(failed));
        break;
    }
}

std::unique_ptr<pf::ViewController> screenFor(const MsgCenter &message, const QJsonObject &reply,
                                              const QVariant &tabFrame)
{
    const QJsonValue info = reply.value(QLatin1String("info"));
    const QJsonValue tel = reply.value(QLatin1String("tel"));
    // Bookings and feedback need both info and tel in the reply; their result field isn't checked.
    const bool infoAndTel = !ISNull::isNilOfSender(info) && !ISNull::isNilOfSender(tel);
    switch (pf::intValue(message.subtype)) {
    case MsgCenter::Coupon:
        if (!resultIsZero(reply))
            return nullptr;
        // Only the result is checked here; an info that is not a JSON object becomes an empty
        // object.
        return make("CouponForDetailsController", {{QStringLiteral("infoDict"), info.toObject()}});
    case MsgCenter::Booking:
        if (!infoAndTel)
            return nullptr;
        return make("BookDetailController", {{QStringLiteral("bookObject"), info.toObject()},
                                             {QStringLiteral("shopTel"), ReplyText::of(reply, "tel")},
                                             {kTabFrame, tabFrame}});
    case MsgCenter::Feedback: {
        if (!infoAndTel)
            return nullptr;
        const QJsonObject dic = info.toObject();
        auto feedback = std::make_shared<FeedBack>(FeedBack::initWithDic(dic));
        const QJsonValue writer = dic.value(QLatin1String("userinfo"));
        // The writer is attached only when the reply's info carries a non-null "userinfo".
        if (!ISNull::isNilOfSender(writer))
            feedback->userinfo = std::make_shared<UserInfo>(UserInfo::initWithDic(writer.toObject()));
        return make("FeedbackDetailController",
                    {{QStringLiteral("feedbackObject"), QVariant::fromValue(feedback)},
                     {QStringLiteral("tel"), ReplyText::of(reply, "tel")},
                     {kTabFrame, tabFrame}});
    }
    case MsgCenter::CardMessage: {
        const QJsonValue msg = reply.value(QLatin1String("Msg"));
        // Card messages read their details from "Msg", not "info", and need a zero result.
        if (!resultIsZero(reply) || ISNull::isNilOfSender(msg))
            return nullptr;
        const QJsonObject dic = msg.toObject();
        // The related id is the card message's id: the screen marks it read with it.
        return make("MsgAdController", {{QStringLiteral("imgUrl"), ReplyText::of(dic, "imageurl")},
                                        {QStringLiteral("content"), ReplyText::of(dic, "content")},
                                        {QStringLiteral("tid"), message.relatedid},
                                        {QStringLiteral("shopName"), message.name},
                                        {QStringLiteral("creationDate"), ReplyText::of(dic, "creationtime")},
                                        {kTabFrame, tabFrame}});
    }
    case MsgCenter::Activity:
        return messageScreen("ActivityController", message, reply, tabFrame);
    case MsgCenter::Vote:
        return messageScreen("VoteDetailController", message, reply, tabFrame);
    default:
        // Subtypes outside these six give no screen.
        return nullptr;
    }
}

} // namespace messagedetails
