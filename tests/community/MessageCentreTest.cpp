// The message centre: cursor pages of ten per list, the type menu, opening each kind of message with its
// read mark and counter, rows and dates, read-all and the unread count.
#include "app/common/AppEnvironment.h"
#include "app/common/NotificationNames.h"
#include "app/community/MenuList.h"
#include "app/community/MessageCell.h"
#include "app/community/MessageViewController.h"
#include "app/shell/push/PushItem.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "app/shell/tabbar/PVTabBarButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/community/CommunityFixture.h"
#include "tests/support/QuietTransport.h"
#include "tests/support/ShownPictures.h"

#include <QDateTime>
#include <cmath>

namespace {

// Every character 10 points wide, lines 20 high.
class FixedMeasurer : public pf::TextMeasurer {
public:
    QSizeF measure(const QString &text, const pf::Font &, QSizeF limit, bool wrap,
                   int maxLines) const override
    {
        // A zero or negative limit counts as no limit; 1e7 keeps the division finite, so unwrapped
        // or unlimited text stays on one line.
        const qreal maxWidth = limit.width() > 0 ? limit.width() : 1e7;
        const qreal natural = text.size() * 10.0;
        // With wrapping, the line count is the natural width over the limit, rounded up. For
        // example, 25 characters at width 125 give 250 / 125 = 2 lines, which measures {125, 40}.
        int lines = wrap ? int(std::ceil(natural / maxWidth)) : 1;
        if (maxLines > 0)
            lines = std::min(lines, maxLines);
        return {std::min(natural, maxWidth), lines * 20.0};
    }
};

// Requests are counted and read by path, so these two paths tell the full list's pages from the
// unread list's.
const QString kList = QStringLiteral("/1.0/parvel/messagecenterGetlist");
const QString kUnreadList = QStringLiteral("/1.0/parvel/messagecenterGetunreadlist");

} // namespace

class MessageCentreTest : public CommunityFixture {
protected:
    // Every test starts from an answered first page, because the first list request has already
    // been counted and taken in here.
    MessageViewController *openCentre(bool withTabs = false)
    {
        auto *centre = open<MessageViewController>("MessageViewController", {}, withTabs);
        EXPECT_TRUE(waitForPage(centre, kList, 1));
        return centre;
    }
    // Waits until `path` was asked `count` times and the list has taken the reply.
    bool waitForPage(MessageViewController *centre, const QString &path, qsizetype count)
    {
        // A counted request may still be waiting for its reply to be applied, so the list must
        // also have stopped reloading before the rows are read.
        return waitForRequests(path, count) && waitUntil([centre] { return !centre->isReloading(); });
    }
    QString form(const server::RecordedRequest &request, const char *key) const
    {
        // A missing form key reads as "(none)", so a field that was never sent fails the
        // comparison instead of matching an empty value.
        return request.formValue(QString::fromLatin1(key)).value_or(QStringLiteral("(none)"));
    }
    // Chooses a menu entry as a person does: the type button, then the entry.
    void choose(MessageViewController *centre, const QString &entry)
    {
        driver().tap(centre->msgTypeBtn());
        // The menu must be open before its entry can be found by text.
        settle();
        // The entry's label takes no touch itself; its row does.
        driver().tap(driver().findByText(entry));
        settle();
    }
    int rowOfRelated(MessageViewController *centre, const QString &relatedId) const
    {
        // Returns the first row with that related id, or -1; callers assert the row is not
        // negative before they index with it.
        for (int i = 0; i < centre->messageArray().size(); ++i)
            if (centre->messageArray().at(i).relatedid == relatedId)
                return i;
        return -1;
    }
    void setCounters(const QString &cardId, const QMap<QString, QString> &counters)
    {
        // The item is appended to the stored push array, and the items already there are kept, so
        // counters for several cards can be set one call after another.
        PushItem item;
        item.cardid = cardId;
        for (auto it = counters.begin(); it != counters.end(); ++it)
            item.setCounter(it.key(), it.value());
        QList<PushItem> list = LocalizePush::shareLocalizePush().getPushArray().value_or(QList<PushItem>());
        list.append(item);
        LocalizePush::shareLocalizePush().updatePushArray(list);
    }
    QString counter(const QString &cardId, const QString &kind) const
    {
        // Reads the stored amount of one counter kind for a card, as text.
        return LocalizePush::shareLocalizePush().getAmountCardId(cardId, kind);
    }
};

TEST_F(MessageCentreTest, PagesFollowTheCursorUntilAPageEndsTheListAndEveryRestartSendsZero)
{
    MessageViewController *centre = openCentre();
    ASSERT_EQ(centre->messageArray().size(), 10);
    const server::RecordedRequest first = requestsTo(kList).at(0);
    // The first page starts the cursor at "0", asks for every type ("MainType" "0") and asks for
    // ten messages.
    EXPECT_EQ(form(first, "LastID"), "0");
    EXPECT_EQ(form(first, "MainType"), "0");
    EXPECT_EQ(form(first, "Limit"), "10");
    EXPECT_TRUE(centre->bottomImageView()->isHidden());

    centre->loadMoreTableViewDataSource();
    ASSERT_TRUE(waitForPage(centre, kList, 2));
    // Each later page sends the cursor from the previous reply: "1010" after the first page,
    // "1020" after the second.
    EXPECT_EQ(form(requestsTo(kList).at(1), "LastID"), "1010");
    centre->loadMoreTableViewDataSource();
    ASSERT_TRUE(waitForPage(centre, kList, 3));
    EXPECT_EQ(form(requestsTo(kList).at(2), "LastID"), "1020");
    // The third page brings the last five and "LastID" "0": the list has ended.
    EXPECT_EQ(centre->messageArray().size(), 25);
    // The ending reply's "0" is not stored. The cursor keeps "1020", and a further load-more sends
    // nothing, so the count stays at three requests.
    EXPECT_EQ(centre->lastID().cursor(), "1020");
    centre->loadMoreTableViewDataSource();
    settle();
    EXPECT_EQ(requestsTo(kList).size(), 3);

    // A pull starts again from "0", and so does a notification.
    centre->initLoading();
    // The pull sends the fourth request with "LastID" "0".
    ASSERT_TRUE(waitForPage(centre, kList, 4));
    EXPECT_EQ(form(requestsTo(kList).at(3), "LastID"), "0");
    // A restart replaces the 25 rows with a fresh page of ten instead of appending to them.
    EXPECT_EQ(centre->messageArray().size(), 10);
    // Both notifications below restart the list, and each one sends the cursor "0".
    pf::NotificationCenter::defaultCenter().post(AppNotification::kRefreshMsgCenterBadge);
    ASSERT_TRUE(waitForPage(centre, kList, 5));
    EXPECT_EQ(form(requestsTo(kList).at(4), "LastID"), "0");
    pf::NotificationCenter::defaultCenter().post(AppNotification::kUpdateMessageCenter);
    ASSERT_TRUE(waitForPage(centre, kList, 6));
    EXPECT_EQ(form(requestsTo(kList).at(5), "LastID"), "0");
}

TEST_F(MessageCentreTest, UnreadListKeepsTheMainTypeAndFillsByItsOwnCursor)
{
    MessageViewController *centre = openCentre();
    choose(centre, "个人消息");
    ASSERT_TRUE(waitForPage(centre, kList, 2));
    // Choosing the personal entry sends "MainType" "2". The button then shows that entry, and
    // every row returned has that type.
    EXPECT_EQ(form(requestsTo(kList).at(1), "MainType"), "2");
    EXPECT_EQ(centre->msgTypeBtn()->titleForState(pf::Control::Normal), "个人消息");
    for (const MsgCenter &message : centre->messageArray())
        EXPECT_EQ(message.maintype, "2");

    choose(centre, "未读信息");
    ASSERT_TRUE(waitForPage(centre, kUnreadList, 1));
    // The unread list keeps the main type chosen before it ("2") and starts its own cursor at "0",
    // apart from the full list's cursor.
    EXPECT_EQ(centre->unread(), "4");
    EXPECT_EQ(centre->mainType(), "2");
    EXPECT_EQ(form(requestsTo(kUnreadList).at(0), "LastID"), "0");
    ASSERT_EQ(centre->messageArray().size(), 10);
    for (const MsgCenter &message : centre->messageArray())
        EXPECT_EQ(message.isread, "0");
    // Ten unread in all: the page ends the list and its cursor stays; load-more asks nothing more.
    EXPECT_TRUE(centre->unreadLastID().ended());
    // Once the unread cursor has ended, load-more sends no second unread request.
    centre->loadMoreTableViewDataSource();
    settle();
    EXPECT_EQ(requestsTo(kUnreadList).size(), 1);

    choose(centre, "全部信息");
    ASSERT_TRUE(waitForPage(centre, kList, 3));
    // Choosing all messages resets the main type and the unread mode to "0", and the list starts
    // again from "0".
    EXPECT_EQ(centre->mainType(), "0");
    EXPECT_EQ(centre->unread(), "0");
    EXPECT_EQ(form(requestsTo(kList).at(2), "LastID"), "0");
}

TEST_F(MessageCentreTest, APageStillOnItsWayWhenTheTypeChangesIsDropped)
{
    MessageViewController *centre = openCentre();
    // The personal messages answer late; marketing is chosen before they come.
    server.on("POST", kList, {{"MainType", "2"}},
              server::ApiReply::json(
                  QJsonObject{{"result", 0},
                              {"LastID", "77"},
                              {"MList", QJsonArray{QJsonObject{{"id", "77"}, {"name", "迟到的页"}}}}})
                  .delayed(400));
    // The two choices come back to back, so the marketing page is requested while the delayed
    // personal page of 400 ms is still on its way.
    choose(centre, "个人消息");
    choose(centre, "营销推广");
    ASSERT_TRUE(waitForPage(centre, kList, 3));
    // The condition never holds, so this only lets 700 ms pass, which is longer than the delay, so
    // the late page has arrived by the checks below.
    testsupport::waitFor([] { return false; }, 700);
    settle();
    EXPECT_FALSE(driver().visibleTexts().contains("迟到的页"));
    // Neither the late page's row nor its cursor "77" got in: every row is of type "3".
    for (const MsgCenter &message : centre->messageArray())
        EXPECT_EQ(message.maintype, "3");
    EXPECT_NE(centre->lastID().cursor(), "77");
}

TEST_F(MessageCentreTest, EachKindOpensItsScreenAndLowersItsCounterOnce)
{
    // Card 20001 holds the vote, activity and card counters, and card 20002 holds the book,
    // feedback and coupon counters. Each case below reads its own counter.
    setCounters("20001", {{"c1", "2"}, {"c14", "1"}, {"c15", "3"}});
    setCounters("20002", {{"c5", "1"}, {"c7", "2"}, {"c13", "1"}});
    struct Case {
        const char *related;
        const char *screen;
        const char *card;
        const char *kind; // the counter lowered, or none
        const char *before;
    };
    // Each case gives a message's related id, the screen it should open, its card, the counter
    // kind and that counter's starting value.
    const Case cases[] = {
        {"4001", "VoteDetailController", "20001", "c15", "3"},
        {"3001", "ActivityController", "20001", "c14", "1"},
        {"2001", "MsgAdController", "20001", "c1", "2"},
        {"6100", "BookDetailController", "20002", "c5", "1"},
        {"6500", "FeedbackDetailController", "20002", "c7", "2"},
        {"CF20010001", "CouponForDetailsController", "20002", "c13", "1"},
    };
    MessageViewController *centre = openCentre();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.related);
        const int row = rowOfRelated(centre, c.related);
        ASSERT_GE(row, 0);
        ASSERT_EQ(centre->messageArray().at(row).isread, "0");
        // The row is selected as a tap would select it; the next line waits until a new screen is
        // on top.
        centre->didSelectRowAtIndexPath(centre->tv(), pf::IndexPath{0, row});
        ASSERT_TRUE(waitUntil([&] { return topScreen() != centre; }));
        // Screens built as CommunityStandIn are compared by the name they were made as (madeAs);
        // any other screen is compared by its class name.
        EXPECT_EQ(QString::fromLatin1(topScreen()->metaObject()->className()) == "CommunityStandIn"
                      ? dynamic_cast<CommunityStandIn *>(topScreen())->madeAs
                      : QString::fromLatin1(topScreen()->metaObject()->className()),
                  c.screen);
        EXPECT_EQ(centre->messageArray().at(row).isread, "1");
        // Opening a coupon lowers no counter, so its expected value stays at "1". Every other kind
        // drops by one; for example, the vote's "3" becomes "2".
        const int lowered = QString::fromLatin1(c.kind) == "c13" ? 0 : 1;
        EXPECT_EQ(counter(c.card, c.kind), QString::number(QString::fromLatin1(c.before).toInt() - lowered));
        // The screen is popped without animation so that the centre is back on top before the
        // second tap.
        navigation()->popViewController(false);
        settle();
        // Opened again, the message is read: the counter stays.
        centre->didSelectRowAtIndexPath(centre->tv(), pf::IndexPath{0, row});
        // A second opening must still push a screen, but the counter must not move again.
        ASSERT_TRUE(waitUntil([&] { return topScreen() != centre; }));
        EXPECT_EQ(counter(c.card, c.kind), QString::number(QString::fromLatin1(c.before).toInt() - lowered));
        navigation()->popViewController(false);
        settle();
    }
    // The activity and vote screens get the related id and only the reply's "msg_extinfo".
    centre->didSelectRowAtIndexPath(centre->tv(), pf::IndexPath{0, rowOfRelated(centre, "4001")});
    // The vote message, opened once more, is used to read the properties its screen was given.
    ASSERT_TRUE(waitUntil([&] { return topScreen() != centre; }));
    EXPECT_EQ(topScreen()->property("relativeID").toString(), "4001");
    EXPECT_EQ(topScreen()->property("msg").toJsonObject().keys(), QStringList{"msg_extinfo"});
}

TEST_F(MessageCentreTest, TheCardMessageCarriesItsIdSoItsScreenMarksItReadOnTheServer)
{
    MessageViewController *centre = openCentre();
    centre->didSelectRowAtIndexPath(centre->tv(), pf::IndexPath{0, rowOfRelated(centre, "2001")});
    // The card screen sends the read mark itself; this waits for its first request.
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("/1.0/parvel/messagecenterSetread").isEmpty(); }));
    const server::RecordedRequest mark = requestsTo("/1.0/parvel/messagecenterSetread").at(0);
    // The mark carries "subtype" "8" and the message's related id as "aid".
    EXPECT_EQ(form(mark, "subtype"), "8");
    EXPECT_EQ(form(mark, "aid"), "2001");
}

TEST_F(MessageCentreTest, NothingOpenedLeavesTheMessageUnreadAndItsCounterAlone)
{
    // Counters for both cards are set, so a counter touched on the wrong card would show up.
    setCounters("20002", {{"c1", "4"}});
    setCounters("20001", {{"c1", "1"}});
    MessageViewController *centre = openCentre();
    // A card message whose detail reply lacks its "Msg".
    const int withdrawn = rowOfRelated(centre, "2999");
    ASSERT_GE(withdrawn, 0);
    centre->didSelectRowAtIndexPath(centre->tv(), pf::IndexPath{0, withdrawn});
    // The detail request was sent, and the busy indicator has gone away afterwards, so its reply
    // has been handled.
    ASSERT_TRUE(waitForRequests("/1.0/parvel/messagecenterGetmsginfo", 1));
    ASSERT_TRUE(waitUntil([&] { return !hud(); }));
    // No screen was pushed, the row stays unread and the counter stays at "4".
    EXPECT_EQ(topScreen(), centre);
    EXPECT_EQ(centre->messageArray().at(withdrawn).isread, "0");
    EXPECT_EQ(counter("20002", "c1"), "4");

    // Subtypes 5 and 11 open nothing and ask nothing. The badges' unread count and pictures are asked by
    // the shell whenever the clock or a reply brings them, tap or no tap, so they are not counted.
    const auto askedByTaps = [&] {
        // Counts only API requests, and leaves out the unread count, which the shell asks for on
        // its own.
        qsizetype count = 0;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.path.startsWith(QLatin1String("/1.0/")) &&
                request.path != QLatin1String("/1.0/parvel/messagecenterCountunread"))
                ++count;
        }
        return count;
    };
    // Whatever is on its way is in before the count.
    testsupport::waitForQuietTransport();
    // The baseline is taken after the transport is quiet, so a request already on its way is not
    // counted as one that a tap caused.
    const qsizetype asked = askedByTaps();
    for (int row = 0; row < centre->messageArray().size(); ++row) {
        const QString subtype = centre->messageArray().at(row).subtype;
        // Every row of subtype 5 or 11 on the page is tapped.
        if (subtype == "5" || subtype == "11")
            centre->didSelectRowAtIndexPath(centre->tv(), pf::IndexPath{0, row});
    }
    settle();
    EXPECT_EQ(askedByTaps(), asked);
    EXPECT_EQ(topScreen(), centre);

    // A failed detail shows its text and marks nothing.
    server.on("POST", "/1.0/parvel/messagecenterGetmsginfo", server::ApiReply::failure(1, "消息已删除"));
    const int card = rowOfRelated(centre, "2001");
    centre->didSelectRowAtIndexPath(centre->tv(), pf::IndexPath{0, card});
    // On failure, the HUD text and the number of detail requests are printed to help diagnose it.
    ASSERT_TRUE(waitUntil([&] { return hudText().contains("消息已删除"); }))
        << hudText().toStdString() << " " << requestsTo("/1.0/parvel/messagecenterGetmsginfo").size();
    // The failed detail leaves the row unread and card 20001's counter at "1".
    EXPECT_EQ(centre->messageArray().at(card).isread, "0");
    EXPECT_EQ(counter("20001", "c1"), "1");
}

TEST_F(MessageCentreTest, AnUnreadMessageWithoutACardIsMarkedReadWithoutTouchingAnyCounter)
{
    setCounters("20001", {{"c7", "2"}});
    // A single-message list is served: subtype 7, unread, related id 6500, with no card field. Its
    // "LastID" "0" ends the list after this page.
    server.on("POST", kList,
              server::ApiReply::json(QJsonObject{
                  {"result", 0},
                  {"LastID", "0"},
                  {"MList", QJsonArray{QJsonObject{
                                {"id", "1"}, {"subtype", "7"}, {"isread", "0"}, {"relatedid", "6500"}}}}}));
    MessageViewController *centre = openCentre();
    ASSERT_EQ(centre->messageArray().size(), 1);
    centre->didSelectRowAtIndexPath(centre->tv(), pf::IndexPath{0, 0});
    ASSERT_TRUE(waitUntil([&] { return topScreen() != centre; }));
    // The row turns read, but card 20001's "c7" counter stays at "2", because the message names no
    // card.
    EXPECT_EQ(centre->messageArray().at(0).isread, "1");
    EXPECT_EQ(counter("20001", "c7"), "2");
}

TEST(MessageCellTest, DatesAreToldAgainstNowByDayAndYear)
{
    pf::DeviceTimeZone::set(QStringLiteral("Asia/Shanghai"));
    // "Now" is 13 May 2014 at 15:00. A time earlier that day shows as hours and minutes.
    const qint64 now = QDateTime(QDate(2014, 5, 13), QTime(15, 0)).toSecsSinceEpoch();
    const auto at = [](QDate day, QTime time) {
        return QString::number(QDateTime(day, time).toSecsSinceEpoch());
    };
    EXPECT_EQ(MessageCell::dateText(at(QDate(2014, 5, 13), QTime(8, 5)), now), "08:05");
    // One minute before midnight on the day before already shows month and day, not the time.
    EXPECT_EQ(MessageCell::dateText(at(QDate(2014, 5, 12), QTime(23, 59)), now), "05-12");
    EXPECT_EQ(MessageCell::dateText(at(QDate(2014, 1, 1), QTime(0, 0)), now), "01-01");
    // Any earlier year shows only the year, even on the last day of that year.
    EXPECT_EQ(MessageCell::dateText(at(QDate(2013, 12, 31), QTime(23, 0)), now), "2013");
    // A timestamp of "0" or an empty one shows nothing.
    EXPECT_EQ(MessageCell::dateText("0", now), "");
    EXPECT_EQ(MessageCell::dateText(QString(), now), "");
}

TEST(MessageCellTest, OnlyJpgJpegAndPngAddressesShowAPicture)
{
    const std::pair<const char *, bool> cases[] = {
        {"http://h/a.jpg", true},
        {"http://h/a.JPG", true},
        {"http://h/a.jpeg", true},
        {"http://h/a.png", true},
        {"http://h/a.gif", false},
        {"http://h/a", false},
        {"", false},
        {"http://h/a.jpg?x=1", true},
    };
    for (const auto &[url, shown] : cases)
        EXPECT_EQ(MessageCell::showsPicture(QString::fromLatin1(url)), shown) << url;
}

TEST_F(MessageCentreTest, RowsWithAPictureAre121HighAndOthersOneLine)
{
    // The text is measured for a width of 125: twelve and a half characters a line.
    pf::TextMeasurer::setShared(std::make_unique<FixedMeasurer>());
    MessageCell cell;
    MsgCenter message;
    message.imageurl = "http://h/a.jpg";
    message.content = "短";
    // The cell is filled directly, without any list; the label frames follow the shared measurer
    // set above.
    cell.fill(message, 0);
    EXPECT_EQ(cell.contentLbl()->frame().height(), 21);
    // With a picture, the row height is a fixed 121, whatever the text.
    EXPECT_EQ(cell.rowHeight(), 121);
    // 25 characters at width 125 measure as 2 lines of 20, so the label is 40 high.
    message.content = QString(25, QChar(u'中'));
    cell.fill(message, 0);
    EXPECT_EQ(cell.contentLbl()->frame().height(), 40);
    message.content = QString(60, QChar(u'长'));
    cell.fill(message, 0);
    // 60 characters would need five lines, but the label height is capped at 56, and the row stays
    // at 121.
    EXPECT_EQ(cell.contentLbl()->frame().height(), 56);
    EXPECT_EQ(cell.rowHeight(), 121);
    EXPECT_FALSE(cell.msgImageView()->isHidden());
    message.imageurl = "http://h/a.gif";
    // Refilling with a GIF address hides the picture. The row then grows from the label's height,
    // the content offset and fixed margins of 26 and 10.
    cell.fill(message, 0);
    EXPECT_TRUE(cell.msgImageView()->isHidden());
    EXPECT_EQ(cell.contentLbl()->frame().height(), 21);
    EXPECT_EQ(cell.rowHeight(), 21 + MessageCell::kContentY + 26 + 10);
    // The shared measurer is reset so that later tests measure text normally.
    pf::TextMeasurer::setShared(nullptr);
}

TEST_F(MessageCentreTest, TheMenuOpensTo200PointsAndClosesOnlyWhenTheOwnerSaysSo)
{
    MessageViewController *centre = openCentre();
    MenuList *menu = centre->menuList();
    // Closed, the menu's table is 160 high; opening it makes the table 200 high and selects the
    // type button.
    EXPECT_EQ(menu->menuTable()->frame().height(), 160);
    EXPECT_TRUE(menu->isHidden());
    driver().tap(centre->msgTypeBtn());
    settle();
    EXPECT_FALSE(menu->isHidden());
    EXPECT_FALSE(menu->control()->isHidden());
    EXPECT_EQ(menu->menuTable()->frame().height(), 200);
    EXPECT_TRUE(centre->msgTypeBtn()->isSelected());
    // The messages' pictures behind the menu drawn.
    EXPECT_TRUE(testsupport::waitForCompleteScreen(driver(), *clock));
    // The screenshot is taken only after the pictures behind the menu have been drawn.
    saveShot("message-centre-menu");
    // The dimmed area asks the owner, who closes the menu.
    menu->hide();
    settle();
    EXPECT_TRUE(menu->isHidden());
    // Closing the menu also deselects the type button.
    EXPECT_FALSE(centre->msgTypeBtn()->isSelected());

    // Rows map to types 0, 2, 3, 4, any other row 0.
    const int types[] = {0, 2, 3, 4, 0, 0};
    // Rows 4 and 5 are outside the four entries and fall back to type 0.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(MenuList::typeOfRow(row), types[row]);
}

TEST_F(MessageCentreTest, ReadAllMarksEverythingAndClearsTheBadgeOfTabOne)
{
    MessageViewController *centre = openCentre(true);
    // A badge is set on the neighbouring tab before the tap, so its hiding can be observed.
    tabs->setBadgeNumber(5, 1);
    ASSERT_TRUE(driver().tapText("全部已读"));
    // Read-all sends its own request, and then the list restarts from "0" (checked below).
    ASSERT_TRUE(waitForRequests("/1.0/parvel/messagecenterSetallread", 1));
    ASSERT_TRUE(waitForPage(centre, kList, 2));
    ASSERT_TRUE(waitUntil([&] { return !centre->messageArray().isEmpty(); }));
    EXPECT_EQ(form(requestsTo(kList).at(1), "LastID"), "0");
    for (const MsgCenter &message : centre->messageArray())
        EXPECT_EQ(message.isread, "1");
    EXPECT_TRUE(tabs->tabBar()->items().at(1)->badgeValueView()->isHidden());
}

TEST_F(MessageCentreTest, TheUnreadCountSetsTheBadgeOnlyFromAText)
{
    MessageViewController *centre = openCentre(true);
    PVTabBarButton *neighbour = tabs->tabBar()->items().at(1);
    // A number counts as empty: the badge stays.
    server.on("GET", "/1.0/parvel/messagecenterCountunread",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"unreadcount", 4}}));
    centre->updateMessageCenterBubble();
    ASSERT_TRUE(waitForRequests("/1.0/parvel/messagecenterCountunread", 1));
    // This only lets 200 ms pass for the reply to be handled before the badge is checked.
    testsupport::waitFor([] { return false; }, 200);
    settle();
    EXPECT_TRUE(neighbour->badgeValueView()->isHidden());
    // The same count sent as the text "4" shows on the neighbouring tab's badge.
    server.on("GET", "/1.0/parvel/messagecenterCountunread",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"unreadcount", "4"}}));
    centre->updateMessageCenterBubble();
    ASSERT_TRUE(
        waitUntil([&] { return neighbour->badgeValueView()->titleForState(pf::Control::Normal) == "4"; }));
    // Setting the badge from the text also reloads the list once, so there are exactly two list
    // requests in all.
    ASSERT_TRUE(waitForPage(centre, kList, 2));
    EXPECT_EQ(neighbour->badgeValueView()->titleForState(pf::Control::Normal), "4");
    EXPECT_EQ(requestsTo(kList).size(), 2);
}

TEST_F(MessageCentreTest, Screenshots)
{
    MessageViewController *centre = openCentre();
    // The first page and then the personal list are saved as screenshots.
    saveShot("message-centre");
    choose(centre, "个人消息");
    ASSERT_TRUE(waitForPage(centre, kList, 2));
    saveShot("message-centre-personal");
}
