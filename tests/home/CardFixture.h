// The home screen with the member-card screens of later subsystems standing in by name: each records the
// class name it was made for and the values it was handed.
#pragma once

#include "app/common/ShareCache.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/merchants/records/OnlineCardCardList.h"
#include "app/merchants/records/TempCardInfo.h"
#include "app/merchants/records/TempMemberInfo.h"
#include "app/merchants/records/TransInfo.h"
#include "platform/ui/TableView.h"
#include "tests/home/HomeFixture.h"

#include <QJsonDocument>

class LaterScreen : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString doorID MEMBER doorID)
    Q_PROPERTY(std::shared_ptr<OnlineCardCardList> onlineCardCardList MEMBER onlineCardCardList)
    Q_PROPERTY(QString bid MEMBER bid)
    Q_PROPERTY(QString couponId MEMBER couponId)
    Q_PROPERTY(std::shared_ptr<TransInfo> transInfo MEMBER transInfo)
    Q_PROPERTY(std::shared_ptr<CardInfo> cardInfo MEMBER cardInfo)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString transType MEMBER transType)
    Q_PROPERTY(QString transno MEMBER transno)
    Q_PROPERTY(std::shared_ptr<BusInfo> bizInfo MEMBER bizInfo)
    Q_PROPERTY(std::shared_ptr<BizCardInfo> bizCardInfo MEMBER bizCardInfo)
    Q_PROPERTY(QString recommendId MEMBER recommendId)
    Q_PROPERTY(QString fakeBid MEMBER fakeBid)
    Q_PROPERTY(QString fakeTcid MEMBER fakeTcid)
    Q_PROPERTY(std::shared_ptr<TempMemberInfo> tempMemberInfo MEMBER tempMemberInfo)
    Q_PROPERTY(std::shared_ptr<TempCardInfo> tempCardInfo MEMBER tempCardInfo)
    Q_PROPERTY(std::shared_ptr<TempCardInfo> oldCardInfo MEMBER oldCardInfo)
    Q_PROPERTY(QVariant cardsArray MEMBER cardsArray)
    Q_PROPERTY(std::shared_ptr<CardInfo> card MEMBER card)
    Q_PROPERTY(std::shared_ptr<BusInfo> shop MEMBER shop)
    Q_PROPERTY(std::shared_ptr<BizCardInfo> bizCard MEMBER bizCard)
    Q_PROPERTY(QJsonArray subbranchArray MEMBER subbranchArray)
    Q_PROPERTY(QString websiteStr MEMBER websiteStr)
public:
    QString screenName;
    QString doorID, bid, couponId, kind, transType, transno, recommendId, fakeBid, fakeTcid, websiteStr;
    std::shared_ptr<OnlineCardCardList> onlineCardCardList;
    std::shared_ptr<TransInfo> transInfo;
    std::shared_ptr<CardInfo> cardInfo, card;
    std::shared_ptr<BusInfo> bizInfo, shop;
    std::shared_ptr<BizCardInfo> bizCardInfo, bizCard;
    std::shared_ptr<TempMemberInfo> tempMemberInfo;
    std::shared_ptr<TempCardInfo> tempCardInfo, oldCardInfo;
    QVariant cardsArray;
    QJsonArray subbranchArray;
};

class CardFixture : public HomeFixture {
protected:
    static inline const QStringList kLaterScreens = {
        "NetCardController",   "RecomandCardController",      "MemberCardController",
        "GetCouponController", "ShopViewController",          "PayViewController",
        "FakeViewController",  "EntranceGuardOpenController", "AgreementController"};
    static inline const QString kEnvelope = QStringLiteral("/1.0/parvel/businessagentRequest");

    void SetUp() override
    {
        HomeFixture::SetUp();
        registerTestScreens<LaterScreen>(kLaterScreens, &LaterScreen::screenName);
    }

    // A logged-in resident's home screen once its card list has been answered.
    HomeCardSection *openHomeWithCards()
    {
        storeResident();
        openHome();
        HomeCardSection *section = home->cardSection();
        EXPECT_TRUE(testsupport::waitFor(
            [&] { return requestsTo("/1.0/parvel/membercardCardlist") >= 1 && !section->loadingCard(); }));
        flush();
        return section;
    }

    LaterScreen *later() const { return dynamic_cast<LaterScreen *>(topScreen()); }
    QString laterName() const { return later() ? later()->screenName : QString(); }

    // The envelope calls the server received, as "module/func" with the JSON of their params.
    QList<std::pair<QString, QJsonObject>> envelopeCalls() const
    {
        QList<std::pair<QString, QJsonObject>> calls;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.path != kEnvelope)
                continue;
            calls.append(
                {request.formValue("module").value_or("") + "/" + request.formValue("func").value_or(""),
                 QJsonDocument::fromJson(request.formValue("params").value_or("").toUtf8()).object()});
        }
        return calls;
    }
    std::optional<QJsonObject> lastCall(const QString &moduleFunc) const
    {
        const auto calls = envelopeCalls();
        for (auto it = calls.crbegin(); it != calls.crend(); ++it) {
            if (it->first == moduleFunc)
                return it->second;
        }
        return std::nullopt;
    }

    // The error or success mark on screen and how long (to the half second) it stays before it fades; empty
    // when none shows.
    std::pair<QString, double> hudMark()
    {
        pf::ProgressHud *shown = hud();
        if (!shown || shown->state() == pf::ProgressHud::State::Spinning)
            return {};
        const QString text = shown->text();
        double waited = 0;
        while (hud() && !hud()->isFading() && waited < 5) {
            clock->advance(0.1);
            waited += 0.1;
        }
        clock->advance(1);
        // To the half second: the clock's steps may land just past the moment it starts to fade.
        return {text, std::round(waited * 2) / 2};
    }

    // Brings section 1 to the top of the table.
    void showCardSection()
    {
        home->tv()->setContentOffset(QPointF(0, home->tv()->rectForSection(1).top()));
        flush();
    }
};
