/*
 * Builds one of each built-in state kind, wiring the kinds that use another's state to it by
 * reference, and reads a kind's seed file. builtInStateRoutes makes every object first and then
 * moves the pointers into the vector. Moving a unique_ptr leaves its object where it is, so the
 * references taken at construction stay valid while the vector holds every kind. readStateSeed
 * answers an empty string when the seed is read or the file is absent, and otherwise a message
 * that starts with the file's path.
 */
#include "server/StateRoutes.h"

#include "server/BookingRoutes.h"
#include "server/CouponRoutes.h"
#include "server/DoorRoutes.h"
#include "server/EventRoutes.h"
#include "server/FeeOffsetRoutes.h"
#include "server/FeeOrderRoutes.h"
#include "server/FeeRecordRoutes.h"
#include "server/InvitationRoutes.h"
#include "server/MerchantRoutes.h"
#include "server/MessageRoutes.h"
#include "server/NearbyRoutes.h"
#include "server/NeighbourRoutes.h"
#include "server/PaymentRoutes.h"
#include "server/PersonalRoutes.h"
#include "server/PollRoutes.h"
#include "server/PowerRoutes.h"
#include "server/PropertyFeeRoutes.h"
#include "server/RedPacketRoutes.h"
#include "server/RepairRoutes.h"
#include "server/ShopRoutes.h"
#include "server/WebPictureRoutes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace server {

std::vector<std::unique_ptr<StateRoutes>> builtInStateRoutes()
{
    std::vector<std::unique_ptr<StateRoutes>> kinds;
    auto payments = std::make_unique<PaymentRoutes>();
    auto propertyFees = std::make_unique<PropertyFeeRoutes>();
    // The fee orders are made in the payments' order store from the property fees' arrears; all three
    // live and die together in the server that installs them.
    auto redPackets = std::make_unique<RedPacketRoutes>(*propertyFees);
    auto feeOrders = std::make_unique<FeeOrderRoutes>(*payments, *propertyFees, *redPackets);
    auto power = std::make_unique<PowerRoutes>(*payments, *propertyFees);
    auto feeRecords = std::make_unique<FeeRecordRoutes>(*payments);
    auto shop = std::make_unique<ShopRoutes>(*payments);
    // The past-due bills of an offset address are its room's unpaid property fees.
    auto feeOffset = std::make_unique<FeeOffsetRoutes>(*propertyFees);
    // Repairs are filed by, and the personal centre counts for, the resident of the last log-in.
    auto repairs = std::make_unique<RepairRoutes>(*propertyFees);
    auto coupons = std::make_unique<CouponRoutes>();
    auto personal = std::make_unique<PersonalRoutes>(*coupons, *feeOrders, *repairs);
    // Each kind is pushed after every kind it was handed at construction: payments and property
    // fees first, red packets before fee orders, merchants before nearby, and coupons, fee orders
    // and repairs before personal.
    kinds.push_back(std::move(payments));
    kinds.push_back(std::move(propertyFees));
    kinds.push_back(std::move(redPackets));
    kinds.push_back(std::move(feeOrders));
    kinds.push_back(std::move(power));
    kinds.push_back(std::move(feeRecords));
    kinds.push_back(std::move(shop));
    kinds.push_back(std::move(feeOffset));
    kinds.push_back(std::move(repairs));
    // Nearby is built on the merchants' object, so the merchants are made before it and pushed
    // ahead of it.
    auto merchants = std::make_unique<MerchantRoutes>();
    auto nearby = std::make_unique<NearbyRoutes>(*merchants);
    kinds.push_back(std::move(merchants));
    kinds.push_back(std::move(nearby));
    kinds.push_back(std::make_unique<PollRoutes>());
    kinds.push_back(std::make_unique<EventRoutes>());
    kinds.push_back(std::move(coupons));
    kinds.push_back(std::make_unique<BookingRoutes>());
    kinds.push_back(std::make_unique<DoorRoutes>());
    kinds.push_back(std::make_unique<MessageRoutes>());
    kinds.push_back(std::make_unique<NeighbourRoutes>());
    kinds.push_back(std::make_unique<InvitationRoutes>());
    kinds.push_back(std::make_unique<WebPictureRoutes>());
    kinds.push_back(std::move(personal));
    return kinds;
}

QString readStateSeed(const QString &name, const QString &folder, QJsonObject *seed)
{
    // For the name "repairs" and the folder "/s", the path is "/s/state/repairs.json".
    const QString path = QDir(folder).filePath(QStringLiteral("state/%1.json").arg(name));
    *seed = QJsonObject();
    // The seed was emptied just above, so an absent file, a failed open and unreadable JSON all
    // leave the caller holding an empty object.
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1: %2").arg(path, file.errorString());
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // A well-formed document whose top is a list or a lone value fails the isObject test and
        // is refused like text that does not parse.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return QStringLiteral("%1: not a JSON object (%2)").arg(path, error.errorString());
        *seed = document.object();
    }
    // An empty answer means the seed is ready, whether it came from the file or no file exists.
    return {};
}

} // namespace server
