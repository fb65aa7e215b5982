#include "app/account/HomeDAO.h"
#include "app/account/SeachCommunityViewController.h"
#include "app/common/Defaults.h"
#include "app/common/UserDefaultsHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "tests/account/CommunityFixture.h"

#include <QDir>
#include <QFile>

namespace {

QStringList names(const std::optional<QList<SearchSQLModel>> &rows)
{
    QStringList found;
    for (const SearchSQLModel &row : rows.value_or(QList<SearchSQLModel>()))
        found << row.strCommunityName;
    return found;
}

const QStringList kHandKeys = {"communityNameHand", "communityAddressHand", "communityIDHand"};

} // namespace

class SearchHistory : public CommunityFixture {};

// The shipped file is copied on first use and kept from then on; a community recorded again leaves
// one row, on top; names with quotes come back as stored.
TEST_F(SearchHistory, RecordsOnePerCommunityNewestFirst)
{
    storeUser();
    HomeDAO dao;
    EXPECT_EQ(dao.fetchAllSearchData(), QList<SearchSQLModel>());
    const QString path = pf::Files::pathInDocuments("SearchHistory.sqlite");
    EXPECT_EQ(HomeDAO::filePath(), path);

    dao.insertSearchData("1001", "翠湖花园", "广东省广州市天河区");
    dao.insertSearchData("1002", "O'Neil's \"Court\"; --", "");
    dao.insertSearchData("1001", "翠湖花园", "广东省广州市天河区");
    // A second store over the same documents copy sees the same rows.
    HomeDAO again;
    const std::optional<QList<SearchSQLModel>> rows = again.fetchAllSearchData();
    EXPECT_EQ(names(rows), QStringList({"翠湖花园", "O'Neil's \"Court\"; --"}));
    EXPECT_EQ(rows->first().strCommunityID, QString("1001"));
    EXPECT_EQ(rows->first().strAddressName, QString("广东省广州市天河区"));
    EXPECT_EQ(again.arrSearch.size(), 2);
    EXPECT_EQ(again.getUserNewCommunity()->strCommunityName, QString("翠湖花园"));
}

// Each user has a history of their own; logged out, the history is the one kept for no user.
TEST_F(SearchHistory, KeepsUsersApart)
{
    HomeDAO dao;
    storeUser("10001");
    EXPECT_EQ(UserDefaultsHelper::getStringForKey("userId"), QString("10001"));
    dao.insertSearchData("1001", "翠湖花园", "");
    storeUser("10002");
    dao.insertSearchData("1002", "天河公馆", "");
    EXPECT_EQ(names(dao.fetchAllSearchData()), QStringList({"天河公馆"}));
    storeUser("10001");
    EXPECT_EQ(names(dao.fetchAllSearchData()), QStringList({"翠湖花园"}));

    LMUserDetail::updateUserDetail(std::nullopt);
    EXPECT_EQ(UserDefaultsHelper::getStringForKey("userId"), QString(""));
    EXPECT_EQ(names(dao.fetchAllSearchData()), QStringList());
    dao.insertSearchData("1003", "海岸城", "");
    EXPECT_EQ(names(dao.fetchAllSearchData()), QStringList({"海岸城"}));
    EXPECT_FALSE(dao.getUserNewCommunity()->strCommunityID.isEmpty());
}

// Without the shipped file there is no history: every operation logs and nothing breaks.
TEST_F(SearchHistory, MissingShippedFileIsLogged)
{
    const QString folder = testsupport::dataFolder() + "/bare-bundle";
    QDir().mkpath(folder);
    QFile info(folder + "/Info.json");
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(R"({"CFBundleVersion": "1.0"})");
    info.close();
    pf::Bundle::setFolder(folder);
    pf::LogCapture log;
    HomeDAO dao;
    dao.insertSearchData("1001", "翠湖花园", "");
    EXPECT_EQ(dao.fetchAllSearchData(), std::nullopt);
    EXPECT_EQ(dao.getUserNewCommunity(), std::nullopt);
    EXPECT_TRUE(log.contains("数据库打开失败。"));
    EXPECT_FALSE(pf::Files::exists(pf::Files::pathInDocuments("SearchHistory.sqlite")));
    pf::Bundle::setFolder({});
}

class CommunitySearch : public CommunityFixture {
protected:
    SeachCommunityViewController *open(const QString &fromPage)
    {
        auto *screen = new SeachCommunityViewController;
        screen->strFromPage = fromPage;
        search = push(screen);
        return screen;
    }
    void searchFor(const QString &text)
    {
        ASSERT_TRUE(driver().typeText(search->textSearch(), text));
        ASSERT_TRUE(search->btnSearch()->isEnabled());
        ASSERT_TRUE(driver().tap(search->btnSearch()));
        ASSERT_TRUE(waitForRequest("GET", "/1.0/community/searchCommunity"));
        // The reply hides the history's heading.
        ASSERT_TRUE(testsupport::waitFor(
            [this] { return !driver().visibleTexts().contains(QStringLiteral("最近搜索的小区 ：")); }));
    }
    bool keySet(const QString &key) const { return !defaults::value(key).isUndefined(); }

    static inline const QString kNoHistoryText = SeachCommunityViewController::kNoHistory;
    QPointer<SeachCommunityViewController> search;
};

// With the tag "1" the screen opens on the history; any other tag never reads it.
TEST_F(CommunitySearch, HistoryOnlyForTheRecordingTag)
{
    storeUser();
    HomeDAO().insertSearchData("1002", "天河公馆", "");
    open("2");
    EXPECT_TRUE(driver().visibleTexts().contains(kNoHistoryText));
    EXPECT_FALSE(driver().visibleTexts().contains("天河公馆"));
    EXPECT_FALSE(search->btnSearch()->isEnabled());
    home->dismissViewController(false);
    settle();

    open("1");
    EXPECT_TRUE(driver().visibleTexts().contains("天河公馆"));
    EXPECT_FALSE(driver().visibleTexts().contains(kNoHistoryText));
    // Picking a history row records it again, posts nothing and closes the stack.
    ASSERT_TRUE(tapRow("天河公馆"));
    settle();
    EXPECT_TRUE(search.isNull());
    EXPECT_TRUE(changes().isEmpty());
    for (const QString &key : kHandKeys)
        EXPECT_EQ(defaults::value(key), QJsonValue("")) << key.toStdString();
}

// Typed text is one query value, whatever it holds; page and page size go empty.
TEST_F(CommunitySearch, TextReachesTheServerAsOneValue)
{
    storeUser();
    open("2");
    searchFor("a&b=c#d+e 花");
    const server::RecordedRequest request = requestsTo("GET", "/1.0/community/searchCommunity").value(0);
    EXPECT_EQ(request.queryValue("search"), QString("a&b=c#d+e 花"));
    EXPECT_EQ(request.queryValue("page"), QString(""));
    EXPECT_EQ(request.queryValue("pagesize"), QString(""));
    EXPECT_TRUE(request.signatureValid);
}

// Tag "1": a result is recorded with its regions as the address, the three keys are emptied, nothing is
// posted; a result with an empty "regions" cannot be picked, one without can.
TEST_F(CommunitySearch, RecordingTagRecordsThePick)
{
    storeUser();
    open("1");
    searchFor("花园");
    EXPECT_TRUE(driver().visibleTexts().contains("望京花园"));
    ASSERT_TRUE(tapRow("望京花园"));
    settle();
    ASSERT_FALSE(search.isNull());

    ASSERT_TRUE(tapRow("翠湖花园"));
    settle();
    EXPECT_TRUE(search.isNull());
    EXPECT_TRUE(changes().isEmpty());
    for (const QString &key : kHandKeys)
        EXPECT_EQ(defaults::value(key), QJsonValue("")) << key.toStdString();
    std::optional<QList<SearchSQLModel>> rows = HomeDAO().fetchAllSearchData();
    ASSERT_EQ(names(rows), QStringList({"翠湖花园"}));
    EXPECT_EQ(rows->first().strAddressName, QString("广东省广州市天河区"));

    open("1");
    searchFor("花园");
    ASSERT_TRUE(tapRow("海岸花园"));
    settle();
    rows = HomeDAO().fetchAllSearchData();
    ASSERT_EQ(names(rows), QStringList({"海岸花园", "翠湖花园"}));
    EXPECT_EQ(rows->first().strAddressName, QString(""));
}

// Any other tag announces the pick with (id, name), writes no key and records nothing.
TEST_F(CommunitySearch, OtherTagsAnnounceThePick)
{
    storeUser();
    open("2");
    searchFor("chhy");
    ASSERT_TRUE(tapRow("翠湖花园"));
    settle();
    EXPECT_TRUE(search.isNull());
    ASSERT_EQ(changes().size(), 1);
    EXPECT_EQ(changes().first().object.toStringList(), QStringList({"1001", "翠湖花园"}));
    for (const QString &key : kHandKeys)
        EXPECT_FALSE(keySet(key)) << key.toStdString();
    EXPECT_EQ(names(HomeDAO().fetchAllSearchData()), QStringList());
}
