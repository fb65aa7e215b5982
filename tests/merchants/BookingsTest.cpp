// Bookings at a merchant with the date sheet, and merchant feedback: the month-grouped lists against the
// local server, whose sample times are days before the virtual clock (2014-05-14 00:53 in Asia/Shanghai).
#include "app/common/NotificationNames.h"
#include "app/merchants/BookCell.h"
#include "app/merchants/BookController.h"
#include "app/merchants/BookDetailController.h"
#include "app/merchants/FeedbackDetailController.h"
#include "app/merchants/MemberFeedbackCell.h"
#include "app/merchants/MemberFeedbackController.h"
#include "app/shell/push/LocalizePush.h"
#include "app/shell/push/PushItem.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TextView.h"
#include "tests/merchants/MerchantFixture.h"
#include "tests/support/ShownText.h"

namespace {

// Each test gets the merchant 30001, whose phone number is stored with a dash.
class BookingsTest : public MerchantFixture {
protected:
    void SetUp() override
    {
        MerchantFixture::SetUp();
        shop = std::make_shared<BusInfo>(BusInfo::initWithDic(
            QJsonObject{{"bid", "30001"}, {"name", "金桂咖啡"}, {"tel", "020-88881234"}}));
    }
    // Only the booking screen is given the merchant's name. Both kinds of screen get the shared
    // shop, and the call waits for the first page of the list.
    template <class T> T *openList(const QString &name)
    {
        QVariantMap values{{"shop", QVariant::fromValue(shop)}};
        if (name == "BookController")
            values.insert("name", "金桂咖啡");
        auto *list = open<T>(name, values);
        waitForList(list);
        return list;
    }
    // The result of waitFor is ignored here, so a list that never loads only shows up as failures
    // in later expectations.
    void waitForList(MonthListController *list)
    {
        testsupport::waitFor([&] {
            clock->advance(0.1);
            return !list->isReloading() && list->groups().count() > 0;
        });
    }
    // Keeps asking for more pages until the list's cursor reports the end, waiting for each reload
    // to finish before asking again.
    void loadAll(MonthListController *list)
    {
        while (!list->cursor().ended()) {
            list->loadMoreTableViewDataSource();
            testsupport::waitFor([&] {
                clock->advance(0.1);
                return !list->isReloading();
            });
        }
    }
    // Seconds are zeroed in the result. For example, now(3600) one hour ahead of 00:53 on the
    // virtual clock gives "2014-05-14 01:53:00".
    QString now(int secondsAhead = 0) const
    {
        return pf::DateFormat::format(pf::Date(pf::Scheduler::shared().now() + secondsAhead),
                                      "yyyy-MM-dd HH:mm:00");
    }
    // The read marks sent so far, "subtype/aid", once `count` have arrived.
    QStringList readMarks(int count)
    {
        QStringList marked;
        testsupport::waitFor([&] {
            clock->advance(0.1);
            marked.clear();
            for (const server::RecordedRequest &r : server.requests()) {
                if (r.path == u"/1.0/parvel/messagecenterSetread")
                    marked << r.formValue("subtype").value_or("") + "/" + r.formValue("aid").value_or("");
            }
            return marked.size() >= count;
        });
        return marked;
    }
    // The booking's time: the form's one text field.
    pf::TextField *dateField() const { return driver().find<pf::TextField>(); }
    // Fills the date field and the single visible text view, taps submit and returns the mark that
    // appears. If there is no text view, it returns a string that matches no expected mark, so the
    // calling case fails.
    QString sendBooking(BookController *screen, const QString &date, const QString &content)
    {
        dateField()->setText(date);
        pf::TextView *memo = showntext::onlyShownIn<pf::TextView>(driver(), screen->view());
        if (!memo)
            return QStringLiteral("no booking text");
        memo->setText(content);
        EXPECT_TRUE(driver().tapText("提交预约"));
        return waitForMark();
    }

    std::shared_ptr<BusInfo> shop;
};

} // namespace

TEST_F(BookingsTest, AMonthThatGoesOnOnTheNextPageKeepsOneHeaderAndFoldsByItsText)
{
    auto *list = openList<BookController>("BookController");
    // The first page alone covers May and April.
    EXPECT_EQ(list->groups().sectionArray(), (QStringList{"2014-05", "2014-04"}));
    loadAll(list);
    EXPECT_EQ(list->groups().sectionArray(), (QStringList{"2014-05", "2014-04", "2014-03"}));
    // April bookings from both pages end up in the same group under one header, rather than under
    // a second "2014-04" header.
    EXPECT_EQ(list->groups().group(1).size(), 6) << "the April bookings of both pages in one group";
    // Once the cursor has ended, a further load-more sends no request even after a second of clock
    // time.
    const qsizetype asked = envelopes("appointment", "getlistbybid").size();
    list->loadMoreTableViewDataSource();
    clock->advance(1);
    EXPECT_EQ(envelopes("appointment", "getlistbybid").size(), asked) << "the end of the list asks nothing";

    auto *first = dynamic_cast<BookCell *>(list->tv()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    // Each cell's status word comes from its booking: row 0 is a submitted booking and row 1 is a
    // confirmed one.
    EXPECT_EQ(first->lblOrderNO()->text(), "提交");
    auto *confirmed = dynamic_cast<BookCell *>(list->tv()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->lblOrderNO()->text(), "确认");

    // Folding April keeps April folded after a pull, wherever it then lies.
    driver().tap(driver().findByText("2014-04")->superview()); // the header band takes the tap
    // A folded group reports zero rows.
    EXPECT_EQ(list->tv()->numberOfRowsInSection(1), 0);
    // initLoading reloads from the first page. The fold is kept by the section's text, which is
    // why April's index is looked up again after the reload.
    list->initLoading();
    waitForList(list);
    EXPECT_TRUE(list->groups().isCollapsed(int(list->groups().sectionArray().indexOf("2014-04"))));
    EXPECT_FALSE(list->groups().isCollapsed(0));
}

TEST_F(BookingsTest, SendingChecksTimeThenTextThenThatTheTimeIsNotPast)
{
    auto *screen = openList<BookController>("BookController");
    struct Case {
        QString date, content, mark;
    };
    // The checks run in order: a missing time wins over missing text, and the past-time check runs
    // only once both are given.
    const Case cases[] = {
        {"", "", "请填写时间"},
        {"", "包间", "请填写时间"},
        {now(3600), "", "请填写内容"},
        {now(), "包间", "预约时间过期，请重新填写时间"}, // the current minute is past already
        {now(-86400), "包间", "预约时间过期，请重新填写时间"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toStdString() + " / " + c.content.toStdString());
        EXPECT_EQ(sendBooking(screen, c.date, c.content), c.mark);
        // Lets each mark pass before the next case is sent.
        clock->advance(1.5);
    }
    // None of the rejected cases reached the server.
    EXPECT_TRUE(envelopes("membercard", "appointment").isEmpty());

    const QString later = now(2 * 3600);
    EXPECT_EQ(sendBooking(screen, later, "四人下午茶"), "提交数据成功");
    const QList<QJsonObject> sent = envelopes("membercard", "appointment");
    ASSERT_EQ(sent.size(), 1);
    // The envelope carries exactly these three keys, with booktime passed through exactly as
    // typed.
    EXPECT_EQ(sent.first(), (QJsonObject{{"content", "四人下午茶"}, {"bid", "30001"}, {"booktime", later}}));
    // After a successful send, both the time field and the text box are cleared.
    EXPECT_TRUE(dateField()->text().isEmpty());
    pf::TextView *memo = showntext::onlyShownIn<pf::TextView>(driver(), screen->view());
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->text().isEmpty());
    // The list reloads with the new booking first in the first group.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return !screen->isReloading() && screen->groups().count() > 0 &&
               screen->groups().at(0, 0).value("content").toString() == "四人下午茶";
    }));
}

TEST_F(BookingsTest, TheDateSheetSetsNowClearsOrCancelsAndLeavesNothingBehind)
{
    auto *screen = openList<BookController>("BookController");
    // With animations on, the sheet's show and hide run on the virtual clock, which is why each
    // step below advances 0.5 seconds.
    pf::Animation::setEnabled(true);
    ASSERT_TRUE(driver().tapText("选择时间"));
    UIDatePickerSheetController *sheet = screen->datePicker();
    ASSERT_TRUE(sheet && sheet->isShown());
    // Twice: one curtain and one sheet, the wheel and bar ending at the host's bottom edge.
    screen->chooseDate();
    clock->advance(0.5);
    // Counts how many times this exact view appears among the screen's direct subviews.
    const auto countIn = [&](pf::View *view) {
        return std::count(screen->view()->subviews().begin(), screen->view()->subviews().end(), view);
    };
    // The curtains on the screen: black views as wide as it, shown or fading.
    const auto curtains = [&] {
        std::vector<pf::View *> found;
        for (pf::View *view : screen->view()->subviews()) {
            if (view->backgroundColor() == pf::Color::black() &&
                view->frame().width() == screen->view()->frame().width())
                found.push_back(view);
        }
        return found;
    };
    ASSERT_EQ(curtains().size(), 1u);
    EXPECT_EQ(countIn(sheet->view()), 1);
    // The sheet sits against the host's bottom edge, with a 216-point wheel, a curtain at alpha
    // 0.6, a 10-minute step, and a stretchable button background with a left cap of 10.
    EXPECT_EQ(sheet->view()->frame().bottom(), screen->view()->frame().height());
    EXPECT_EQ(sheet->datePicker()->frame().height(), 216);
    EXPECT_EQ(curtains().front()->alpha(), 0.6);
    EXPECT_EQ(sheet->datePicker()->minuteInterval(), 10);
    auto *select = dynamic_cast<pf::Button *>(driver().findByText("选择"));
    ASSERT_TRUE(select);
    EXPECT_TRUE(select->currentBackgroundImage().hasCaps());
    EXPECT_EQ(select->currentBackgroundImage().capInsets().left, 10);

    // "选择" with no date given: now, to the minute.
    ASSERT_TRUE(driver().tapText("选择"));
    clock->advance(0.5);
    // Only the date and hour are compared, because the wheel's 10-minute step can change the
    // minutes. The seconds are always ":00".
    EXPECT_EQ(dateField()->text().left(13), now().left(13));
    EXPECT_TRUE(dateField()->text().endsWith(":00"));
    // After hiding, neither the curtain nor the sheet is left among the screen's subviews.
    EXPECT_EQ(curtains().size() + countIn(sheet->view()), 0u) << "nothing stays behind";

    const QString chosen = dateField()->text();
    screen->chooseDate();
    clock->advance(0.5);
    ASSERT_TRUE(driver().tapText("取消"));
    clock->advance(0.5);
    EXPECT_EQ(dateField()->text(), chosen) << "取消 changes nothing";
    screen->chooseDate();
    clock->advance(0.5);
    ASSERT_TRUE(driver().tapText("清空"));
    clock->advance(0.5);
    EXPECT_TRUE(dateField()->text().isEmpty()) << "清空 gives no date";
    EXPECT_FALSE(sheet->isShown());
}

TEST_F(BookingsTest, ATapOnTheFormBesideItsFieldsEndsEditingAndKeepsTheText)
{
    // Both screens are opened through their shared MonthListController base, so one body covers
    // both forms.
    for (const QString name : {"BookController", "MemberFeedbackController"}) {
        SCOPED_TRACE(name.toStdString());
        auto *screen = openList<MonthListController>(name);
        pf::TextView *text = showntext::onlyShownIn<pf::TextView>(driver(), screen->view());
        ASSERT_TRUE(text);
        ASSERT_TRUE(driver().typeText(text, "靠窗"));
        ASSERT_TRUE(text->isEditing());
        // The form's margin just above the text box, left of every field.
        const QPointF beside =
            text->superview()->convertPointTo(QPointF(5, text->frame().top() - 4), nullptr);
        driver().tapAt(beside);
        EXPECT_FALSE(text->isEditing());
        EXPECT_FALSE(driver().window()->firstResponder()) << "the keyboard went";
        EXPECT_EQ(text->text(), "靠窗");
    }
}

TEST_F(BookingsTest, ConfirmBookClearsTheNamedCardsCounterAndReloads)
{
    auto *screen = openList<BookController>("BookController");
    // Card 530001 starts with counter c5 at 2.
    PushItem item;
    item.cardid = "530001";
    item.setCounter("c5", "2");
    LocalizePush &push = LocalizePush::shareLocalizePush();
    push.updatePushArray(QList<PushItem>{item});
    // Without a card id the counter stays at 2, but the list still reloads. With the id, the
    // counter is cleared as soon as the notification is posted.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "naming the card" : "naming no card");
        const qsizetype before = envelopes("appointment", "getlistbybid").size();
        pf::NotificationCenter::defaultCenter().post(
            AppNotification::kConfirmBook, {}, named ? QVariantMap{{"cardId", "530001"}} : QVariantMap{});
        EXPECT_EQ(push.getAmountCardId("530001", "c5").toStdString(), named ? "0" : "2");
        EXPECT_TRUE(waitForEnvelopes("appointment", "getlistbybid", int(before) + 1));
        // Waits for the reload to finish before the next round counts requests again.
        waitForList(screen);
    }

    // The detail: the status word and the read mark of its message.
    screen->tv()->delegate()->didSelectRowAtIndexPath(screen->tv(), {0, 1});
    settle();
    auto *detail = dynamic_cast<BookDetailController *>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(driver().findByText("已确认"));
    // The number is shown with its dash, while the call alert below shows it without.
    EXPECT_EQ(showntext::besideText(driver(), "商家电话"), "020-88881234");
    // Opening the detail sends one read mark, with subtype 6 for aid 6101.
    EXPECT_EQ(readMarks(1), QStringList{"6/6101"});
    detail->callShop();
    ASSERT_TRUE(driver().find<pf::AlertView>());
    EXPECT_EQ(driver().find<pf::AlertView>()->message(), "02088881234");
}

TEST_F(BookingsTest, FeedbackListsAnsweredAndWaitingMessagesAndItsDetail)
{
    auto *list = openList<MemberFeedbackController>("MemberFeedbackController");
    EXPECT_EQ(list->groups().sectionArray(), (QStringList{"2014-05", "2014-04", "2014-03"}));
    auto *answered = dynamic_cast<MemberFeedbackCell *>(list->tv()->cellForRowAtIndexPath({0, 0}));
    auto *waiting = dynamic_cast<MemberFeedbackCell *>(list->tv()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(answered && waiting);
    EXPECT_EQ(answered->fbStatus()->text(), "已回复");
    // Answered feedback is shown in light gray and waiting feedback in red.
    EXPECT_EQ(answered->fbStatus()->textColor(), pf::Color::lightGray());
    EXPECT_EQ(waiting->fbStatus()->text(), "待回复");
    EXPECT_EQ(waiting->fbStatus()->textColor(), pf::Color::redColor());

    // The writer's line with and without a real name; a "0" time is empty.
    FeedBack named = FeedBack::withWriter(
        QJsonObject{{"creationtime", "0"},
                    {"userinfo", QJsonObject{{"loginname", "13800138000"}, {"realname", "王小明"}}}});
    // A real name goes in parentheses after the login name, followed by one space. With a "0"
    // time, no time follows.
    EXPECT_EQ(FeedbackDetailController::infoLine(named), "13800138000(王小明) ");
    FeedBack plain = FeedBack::withWriter(
        QJsonObject{{"creationtime", "1400000000"}, {"userinfo", QJsonObject{{"loginname", "13800138000"}}}});
    // Without a real name there are two spaces before the time, and 1400000000 is shown in the
    // clock's zone as 00:53:20.
    EXPECT_EQ(FeedbackDetailController::infoLine(plain), "13800138000  2014-05-14 00:53:20");

    list->tv()->delegate()->didSelectRowAtIndexPath(list->tv(), {0, 1});
    settle();
    auto *detail = dynamic_cast<FeedbackDetailController *>(topScreen());
    ASSERT_TRUE(detail);
    // No answer yet: the message is the one text shown, without the answer's caption.
    EXPECT_EQ(showntext::shownIn<pf::TextView>(driver(), detail->view()).size(), 1u);
    EXPECT_FALSE(driver().findByText("商家回复"));
    // Opening feedback sends subtype 7 with aid 6501.
    EXPECT_EQ(readMarks(1), QStringList{"7/6501"});
    detail->backPressed(nullptr);
    settle();

    // A pushed answer for another card clears that card's counter and reloads.
    PushItem other;
    other.cardid = "599999";
    other.setCounter("c7", "1");
    LocalizePush::shareLocalizePush().updatePushArray(QList<PushItem>{other});
    ASSERT_EQ(LocalizePush::shareLocalizePush().getAmountCardId("599999", "c7"), "1");
    const qsizetype before = envelopes("feedback", "getlistbybid").size();
    pf::NotificationCenter::defaultCenter().post(AppNotification::kFeedbackReply, {}, {{"cardId", "599999"}});
    // The counter is cleared as the notification is posted, while the reload request arrives
    // asynchronously.
    EXPECT_EQ(LocalizePush::shareLocalizePush().getAmountCardId("599999", "c7"), "0");
    EXPECT_TRUE(waitForEnvelopes("feedback", "getlistbybid", int(before) + 1));

    // Sending: the user's mobile as the contact, then the screen leaves without reloading.
    pf::TextView *note = showntext::onlyShownIn<pf::TextView>(driver(), list->view());
    ASSERT_TRUE(note);
    // The surrounding spaces are trimmed from what is sent, and the contact comes from the user's
    // login mobile rather than from the form.
    note->setText("  请增加燕麦奶  ");
    ASSERT_TRUE(driver().tapText("提交反馈"));
    EXPECT_EQ(waitForMark(), "提交成功,谢谢");
    EXPECT_EQ(envelopes("membercard", "feedback").last(),
              (QJsonObject{{"content", "请增加燕麦奶"}, {"bid", "30001"}, {"contact", "13800138000"}}));
    settle();
    // After a successful send, only the root is left on the stack.
    EXPECT_EQ(depth(), 1);
}
