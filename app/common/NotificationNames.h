// The names of the app's notifications, one constant each; posting and observing both use these.
#pragma once

#include <QString>

namespace AppNotification {

// A registration finished; the object is {"name": the mobile number}.
inline const QString kRegisterSuccess = QStringLiteral("registerSuccess");
// A log-in finished (the log-in screen's or the silent one).
inline const QString kAppBecomeActive = QStringLiteral("appBecomeActive");
// The message centre should reload.
inline const QString kUpdateMessageCenter = QStringLiteral("updateMessageCenter");
// The user's address should be chosen (after a registration); the object is "1".
inline const QString kSetUserAddress = QStringLiteral("kSetUserAddress");
// A community was chosen; the object is the list (community id, community name).
inline const QString kChangeCommunity = QStringLiteral("changeCommuntiy");
// The app came back to the foreground (from another app, WeChat's payment, say).
inline const QString kAppWillEnterForeground = QStringLiteral("appWillEnterForeground");
// The resident logged out or lost his log-in, and his record is gone: the screens the tab frame keeps
// drop what they show of him, so that whoever logs in next sees nothing of his, and load the next
// resident's own when that one logs in ("appBecomeActive").
inline const QString kResidentLeft = QStringLiteral("residentLeft");
// The server asked for a fresh log-in.
inline const QString kSetupLogin = QStringLiteral("setupLogin");
// A member card was withdrawn; the user info names its card.
inline const QString kDeleteMember = QStringLiteral("deleteMember");
// The unread counters of the home tab and of the message centre changed.
inline const QString kRefreshHomeBadge = QStringLiteral("refreshHomeBadgle");
inline const QString kRefreshMsgCenterBadge = QStringLiteral("refreshMsgCenterBadgle");
// An advertisement push arrived.
inline const QString kPushAdMessage = QStringLiteral("PushAdMessage");
// The home screen's community changed after the address popup closed.
inline const QString kHomeChangeCommunity = QStringLiteral("HOMECHANGECOMMUNITY");
// A coupon push arrived; the user info names its card.
inline const QString kGetCoupon = QStringLiteral("getCoupon");
// The device's location changed; the object is the new location.
inline const QString kLocationChange = QStringLiteral("LOCATIONCHANGE");
// A member card was joined, taken over, removed or spent from; the home screen reloads its cards.
inline const QString kAddMemberSuccess = QStringLiteral("addMemberSuccess");
// Coupon codes were given away; the coupon list reloads.
inline const QString kGivenCouponSnSuccess = QStringLiteral("givenCouponSnSuccess");
// A merchant confirmed a booking or answered feedback; user info {"cardId"}.
inline const QString kConfirmBook = QStringLiteral("confirmBook");
inline const QString kFeedbackReply = QStringLiteral("feedbackReply");
// The bookings and the feedback list were left; the card screen redraws its badges.
inline const QString kRemoveBookWithPushBubbles = QStringLiteral("removeBookWithPushBubbles");
inline const QString kRemoveFeedbackBubbles = QStringLiteral("removeFeedbackBubbles");
// A code was scanned; the object is its text as decoded, untrimmed.
inline const QString kQrCodeScanSuccess = QStringLiteral("qrCodeScanSuccess");
// New money or points records of a card, and a changed merchant order; user info {"cardId"}.
inline const QString kChargeMoney = QStringLiteral("chargeMoney");
inline const QString kPointsTransaction = QStringLiteral("pointsTransaction");
inline const QString kGetOrderDetail = QStringLiteral("GetOrderDetail");
// New card messages, votes or activities of a card; user info {"cardId"}.
inline const QString kPushMsgCardAd = QStringLiteral("PushMsgCardAd");
// A card was joined from a card message.
inline const QString kBecameMemberFromCardBagMsg = QStringLiteral("becameMemberfromCardBagMsg");
// An authorisation that had lapsed was granted again; the door-access hub reloads its authorisation list.
inline const QString kAccessAgainSuccess = QStringLiteral("accessAgainSuccess");
// The resident's communities changed; the door-access hub checks his granting rights and communities again.
inline const QString kCommunityChange = QStringLiteral("COMMUNITYCHANGE");

} // namespace AppNotification
