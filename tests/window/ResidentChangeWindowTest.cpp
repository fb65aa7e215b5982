// One phone, two residents, against the built server program: 张三 (a name and an avatar) logs out and 李四
// logs in, and every tab the frame kept shows 李四's own (the head row, the avatar's pixels, the counters,
// the home's title, cards and message bubble, the neighbour page, the nearby community) and nothing of
// 张三's; 李四's log-in ends by the server's word while he reads his messages, and 张三, logging in again,
// finds his own again and not 李四's message centre.
#include "app/common/NotificationNames.h"
#include "app/community/neighbor/NeighborController.h"
#include "app/home/MyCell.h"
#include "app/home/PersonalViewController.h"
#include "app/merchants/nearby/SurroundingViewController.h"
#include "app/net/LMClientAPI.h"
#include "platform/device/ImageOps.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"
#include "tests/support/ShownText.h"
#include "tests/window/ResidentWindowFixture.h"

#include <QPainter>

namespace {

// What one resident's own looks like on each tab, against the other's.
struct Resident {
    QString mobile;
    QString name;
    QString community;
    QString neighbourPage;
    QStringList cardIds;
    QString balance;    // the red-packet row's subtitle
    QString complaints; // the complaint row's subtitle
    bool unreadMessages;
    int nearbyMerchants; // around the community
};

const Resident kZhangSan{
    "13800138000", "张三", "翠湖花园", "/files/linli.html", {"20001", "20002", "20003"}, "￥500",
    "7条",         true,   45};
const Resident kLiSi{"13900139000", "李四", "天河公馆", "/files/linli_1002.html", {"20011"}, "￥50",
                     "0条",         false,  3};

// The uploaded avatar: this blue around an orange square.
const QColor kAvatarBlue(40, 90, 200);

class ResidentChangeWindowTest : public ResidentWindowFixture, public testing::WithParamInterface<int> {
protected:
    int screenHeight() const override { return GetParam(); }

    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
    }

    QStringList heldCardIds() const
    {
        QStringList ids;
        for (const auto &card : home()->cardSection()->cards())
            ids << card->cardid.toVariant().toString();
        ids.sort();
        return ids;
    }

    // 首页: the title, the cards and the message bubble are the resident's, and no screen of the last one
    // stays on the home's stack.
    void expectHome(const Resident &own, const Resident &other)
    {
        ASSERT_TRUE(tapText("首页"));
        settle();
        EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u) << "a screen of the last resident stays";
        EXPECT_TRUE(waitUntil([&] { return showntext::barTitle(driver(), home()->view()) == own.community; }))
            << showntext::barTitle(driver(), home()->view()).toStdString();
        EXPECT_TRUE(waitUntil([&] { return heldCardIds() == own.cardIds; }))
            << heldCardIds().join(' ').toStdString();
        EXPECT_TRUE(waitUntil([&] { return home()->bubble()->isHidden() != own.unreadMessages; }));
        EXPECT_TRUE(waitForCompleteScreen());
        EXPECT_FALSE(driver().visibleTexts().contains(other.community));
        keepPicture(windowtest::grabHost(*host), "resident-home-" + own.mobile);
    }

    // 周边: centred on the resident's community, with its merchants.
    void expectNearby(const Resident &own, const Resident &other)
    {
        expectNearbyMerchants(own.community, own.nearbyMerchants);
        EXPECT_FALSE(driver().visibleTexts().contains(other.community));
    }

    // 我: the head row's name and number and the counters are the resident's; answers the avatar's
    // pixels as the window shows them, once its picture (or the placeholder) is in.
    QImage expectPersonal(const Resident &own, const Resident &other, bool hasAvatar)
    {
        if (!tapText("我"))
            return {};
        settle();
        const QString mobile = own.mobile.left(3) + "****" + own.mobile.right(4);
        EXPECT_TRUE(waitUntil([&] {
            const QStringList texts = driver().visibleTexts();
            return texts.contains(own.name) && texts.contains(mobile) && texts.contains(own.balance) &&
                   texts.contains(own.complaints);
        })) << driver().visibleTexts().join(' ').toStdString();
        EXPECT_FALSE(driver().visibleTexts().contains(other.name));
        auto *head = driver().find<MyCell>();
        NetImageView *avatar = head ? showntext::onlyShownIn<NetImageView>(driver(), head) : nullptr;
        if (!avatar) {
            ADD_FAILURE() << "no head row";
            return {};
        }
        EXPECT_EQ(avatar->imageURL().isValid(), hasAvatar);
        EXPECT_TRUE(waitUntil([&] {
            return (avatar->image().qimage() != avatar->placeholderImage().qimage()) == hasAvatar;
        })) << "the avatar shown is not the resident's";
        EXPECT_TRUE(waitForCompleteScreen());
        // The window's pixels: the uploaded picture's blue, or the placeholder's grey without any of it.
        const QRect place = windowtest::pixelRect(*host, avatar);
        const int area = place.width() * place.height();
        const auto drawn = [&](const QImage &shot) {
            const int blue =
                countIn(shot, place, [](QRgb p) { return windowtest::near(p, kAvatarBlue, 24); });
            const int grey = countIn(shot, place, [](QRgb p) {
                return qAbs(qRed(p) - qBlue(p)) < 12 && qAbs(qRed(p) - qGreen(p)) < 12 && qRed(p) > 140 &&
                       qRed(p) < 215;
            });
            return hasAvatar ? blue > area / 4 : blue == 0 && grey > area / 4;
        };
        const QImage shot = windowtest::waitForPixels(*host, *clock, drawn);
        keepPicture(shot, "resident-personal-" + own.mobile);
        EXPECT_TRUE(drawn(shot)) << (hasAvatar ? "the avatar's picture does not show"
                                               : "the placeholder does not show");
        return shot.copy(place);
    }

    QImage expectEveryTab(const Resident &own, const Resident &other, bool hasAvatar)
    {
        expectHome(own, other);
        expectNeighbourPage(own.neighbourPage);
        expectNearby(own, other);
        return expectPersonal(own, other, hasAvatar);
    }

    // Sets the avatar of the resident logged in, as his profile does: the picture goes to the server,
    // and its address into the stored record.
    void uploadAvatar()
    {
        QImage picture(240, 240, QImage::Format_RGB32);
        picture.fill(kAvatarBlue);
        QPainter painter(&picture);
        painter.fillRect(QRect(60, 60, 120, 120), QColor(230, 160, 20));
        painter.end();
        QString url;
        QObject context;
        LMClientAPI::uploadCustomerImage(
            {{QStringLiteral("file"), pf::ImageOps::jpeg(picture, 0.9)}}, &context,
            [&](const QString &, const QJsonObject &reply) { url = reply.value("url").toString(); },
            [](const QString &, const pf::HttpError &error) {
                ADD_FAILURE() << error.description.toStdString();
            });
        ASSERT_TRUE(waitUntil([&] { return !url.isEmpty(); }));
        std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
        ASSERT_TRUE(user);
        user->portraitUrl = url;
        LMUserDetail::updateUserDetail(user);
    }

    // 首页 → the message button: the message centre, on the home's stack.
    void openMessageCentre()
    {
        ASSERT_TRUE(tapText("首页"));
        settle();
        ASSERT_TRUE(tapButtonAt(QPointF(255, 42), QStringLiteral("the message button")));
        ASSERT_TRUE(waitUntil([&] { return homeNavigation()->viewControllers().size() == 2; }));
        settle();
    }

    static int countIn(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &matches)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += matches(image.pixel(x, y));
        return count;
    }

    // How many pixels of two pictures of one place differ by more than a little.
    static int differing(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return a.width() * a.height();
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += !windowtest::near(a.pixel(x, y), QColor(b.pixel(x, y)), 24);
        return count;
    }
};

TEST_P(ResidentChangeWindowTest, EveryTabShowsTheResidentLoggedInAndNothingOfTheOneBefore)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    app->launch();
    showWindow();
    swipeThroughIntro();
    AppFixture::logIn(kZhangSan.mobile);
    if (HasFatalFailure())
        return;
    uploadAvatar();
    if (HasFatalFailure())
        return;
    const QImage zhangAvatar = expectEveryTab(kZhangSan, kLiSi, true);
    ASSERT_FALSE(zhangAvatar.isNull());
    logOut();

    AppFixture::logIn(kLiSi.mobile);
    if (HasFatalFailure())
        return;
    const QImage liAvatar = expectEveryTab(kLiSi, kZhangSan, false);
    ASSERT_FALSE(liAvatar.isNull());
    EXPECT_GT(differing(zhangAvatar, liAvatar), zhangAvatar.width() * zhangAvatar.height() / 4)
        << "李四's head row shows 张三's avatar";
    // The server ends 李四's log-in while his message centre is open.
    openMessageCentre();
    pf::NotificationCenter::defaultCenter().post(AppNotification::kSetupLogin);
    ASSERT_TRUE(waitUntil([&] { return frame()->presentedViewController() != nullptr; }));
    settle();

    AppFixture::logIn(kZhangSan.mobile);
    if (HasFatalFailure())
        return;
    const QImage zhangAgain = expectEveryTab(kZhangSan, kLiSi, true);
    EXPECT_LT(differing(zhangAvatar, zhangAgain), zhangAvatar.width() * zhangAvatar.height() / 50)
        << "张三's avatar does not show again";
}

INSTANTIATE_TEST_SUITE_P(BothHeights, ResidentChangeWindowTest, testing::Values(480, 568),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

} // namespace
