/*
 * Builds the benchmarks' starting state and writes every store before the app is created and
 * launched: a config aimed at a server that leads nowhere, the intro marked seen, a resident's
 * detail and session token, the sample home configuration and, if asked, made-up member cards in
 * the share cache. home() finds the home controller as the first screen of the tab bar's first
 * navigation stack. The two free functions read this process's /proc entries for the memory
 * programs.
 */
#include "HomeScene.h"

#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/ShareCache.h"
#include "app/home/HomeViewController.h"
#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/NavigationController.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject sampleConfiguration()
{
    // Answers an empty object when the sample cannot be opened.
    QFile file(QStringLiteral(HALVIO_SAMPLE_DIR "/home.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    // Every {{origin}} placeholder is pointed at the unreachable server before parsing.
    text.replace("{{origin}}", "http://127.0.0.1:9");
    return QJsonDocument::fromJson(text).array().at(0).toObject().value("body").toObject();
}

// `count` member cards in the form the card list sends them, with pictures that never arrive.
QJsonArray memberCards(int count)
{
    QJsonArray cards;
    // Every field is a string. For i = 2: id "9002", cardid "20002", amounts "21.00", discounts
    // "100", isfav "0". Every third card gets discount "85" and every fourth is a favourite.
    for (int i = 0; i < count; ++i)
        cards.append(
            QJsonObject{{"id", QString::number(9000 + i)},
                        {"cardid", QString::number(20000 + i)},
                        {"cardname", QStringLiteral("会员卡 %1").arg(i + 1)},
                        {"amounts", QString::number(i * 10.5, 'f', 2)},
                        {"discounts", i % 3 == 0 ? "85" : "100"},
                        {"frontimageurl", QStringLiteral("http://127.0.0.1:9/files/card_%1.jpg").arg(i)},
                        {"isfav", i % 4 == 0 ? "1" : "0"},
                        {"cardtypes", "online"},
                        {"bid", QString::number(30000 + i)}});
    return cards;
}

} // namespace

HomeScene::HomeScene(int cards)
{
    AppConfig config;
    QString error;
    AppConfig::parse(
        {QStringLiteral("home"), QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:9")}, &config,
        &error);
    config.apply();
    LocalData::updateIntro(true);
    QJsonObject record{{"id", "10001"},          {"mobile", "13800138000"},
                       {"community_id", "1001"}, {"community_name", "翠湖花园"},
                       {"build_id", "2001"},     {"room", "1201"}};
    LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic(record));
    LocalData::updateUserToken(QStringLiteral("10001#session"));
    ShareCache::setDicCache(sampleConfiguration(), QStringLiteral("configdata_10001"));
    // With no cards the cached list is removed, so cards cached earlier are not shown.
    if (cards > 0)
        ShareCache::setArrayCache(memberCards(cards), QStringLiteral("homecards_10001"));
    else
        ShareCache::removeCacheForKey(QStringLiteral("homecards_10001"));
    app = std::make_unique<HalvioApp>(config, false);
    app->launch();
}

HomeScene::~HomeScene() = default;

HomeViewController *HomeScene::home() const
{
    PVTabBarViewController *frame = app->delegate().tabBarViewController();
    // Answers null when there is no tab bar or it has no navigation stacks. The cast also gives
    // null when the first stack's first screen is not a home controller.
    if (!frame || frame->navigationControllers().empty())
        return nullptr;
    return dynamic_cast<HomeViewController *>(
        frame->navigationControllers().front()->viewControllers().front());
}

long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // For a line "VmHWM:   51200 kB", the text after the tag is trimmed and its first word, 51200,
    // is returned. Answers -1 when the file cannot be read or has no such line.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // True only when some mapped path contains "WebEngine"; false when the maps cannot be read.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngine");
}
