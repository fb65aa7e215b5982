// The page-number paging: a page number moves only when its page arrives, a list started over (refresh
// or tab change) drops the pages still out, a failed page is asked again, and the footer hides only when
// the last page arrived.
#include "app/common/PagedOrderList.h"

#include "platform/foundation/VirtualScheduler.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One request the list sent, answered by the test.
struct PagedOrderListCall {
    // The page asked for, with the callbacks that deliver it or report its failure.
    int page;
    PagedOrderList::Arrived arrived;
    PagedOrderList::Failed failed;
};

// Runs a script of steps on a list over a table: "R" pull to refresh, "M" load more, "T" tab change,
// "a<n>" answers the n-th request (from 1) with a page, "f<n>" fails it. Answers what was asked and
// what reached the screen.
struct PagedOrderListRun {
    // asked holds page numbers in the order they were requested; taken holds each delivered page,
    // with "*" when it came as the first page.
    QList<int> asked;
    QStringList taken;
    int pageNumber = 0;
    bool footerHidden = false;
};

PagedOrderListRun runPagedOrderList(const QString &script, int lastPage)
{
    // The R and M steps advance this virtual clock half a second, so any request the list delays
    // goes out before the next step.
    pf::ScopedVirtualScheduler clock;
    QObject owner;
    QList<PagedOrderListCall> calls;
    PagedOrderListRun run;
    auto *list = new PagedOrderList(
        &owner,
        [&](int page, QObject *, PagedOrderList::Arrived arrived, PagedOrderList::Failed failed) {
            calls.append({page, std::move(arrived), std::move(failed)});
            run.asked.append(page);
        },
        [&](const QJsonObject &reply, bool firstPage) {
            run.taken.append(QString::number(reply.value("page").toInt()) + (firstPage ? "*" : ""));
        });
    list->setLastPage(lastPage);
    pf::TableView table(QRectF(0, 0, 320, 400));
    list->attach(&table);
    for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
        if (step == "R") {
            list->refreshTableHeaderDidTriggerRefresh(list->header());
            clock->advance(0.5);
        } else if (step == "M") {
            list->loadMoreTableFooterDidTriggerLoadMore(list->footer());
            clock->advance(0.5);
        } else if (step == "T") {
            list->supersede();
        } else {
            // n counts every request sent, from 1, including requests whose answers are later
            // dropped.
            const PagedOrderListCall &call = calls.at(step.mid(1).toInt() - 1);
            if (step.startsWith('a'))
                call.arrived(QJsonObject{{"page", call.page}});
            else
                call.failed();
        }
    }
    run.pageNumber = list->pageNumber();
    run.footerHidden = list->footer()->isHidden();
    return run;
}

} // namespace

TEST(PagedOrderListTest, PagesAdvanceOnlyWhenTheyArrive)
{
    struct Case {
        const char *name;
        QString script;
        int lastPage;
        QList<int> asked;
        QStringList taken;
        int pageNumber;
        bool footerHidden;
    };
    // Traced for "R a1 M R a3 a2": the requests are 1, 2 and 1. The third request is the refresh's
    // first page and arrives as "1*", and the late page 2 is then dropped, so the page number
    // stays 1.
    const Case cases[] = {
        {"pages one after another", "R a1 M a2 M a3", -1, {1, 2, 3}, {"1*", "2", "3"}, 3, false},
        {"a load-more while a page is out asks nothing", "R a1 M M a2", -1, {1, 2}, {"1*", "2"}, 2, false},
        {"a failed load-more asks the same page again",
         "R a1 M f2 M a3",
         -1,
         {1, 2, 2},
         {"1*", "2"},
         2,
         false},
        {"a refresh drops the load-more still out", "R a1 M R a3 a2", -1, {1, 2, 1}, {"1*", "1*"}, 1, false},
        {"a late page before the new first page is dropped too",
         "R a1 M R a2 a3",
         -1,
         {1, 2, 1},
         {"1*", "1*"},
         1,
         false},
        {"a tab change drops the page out", "R a1 M T a2", -1, {1, 2}, {"1*"}, 0, false},
        {"after a failed refresh load-more asks the first page", "R f1 M a2", -1, {1, 1}, {"1*"}, 1, false},
        {"the footer hides when the last page arrived", "R a1 M a2 M", 2, {1, 2}, {"1*", "2"}, 2, true},
        {"a failed last page keeps the footer", "R a1 M f2", 2, {1, 2}, {"1*"}, 1, false},
        {"the failed last page pulled again", "R a1 M f2 M a3", 2, {1, 2, 2}, {"1*", "2"}, 2, true},
        {"a single page hides the footer on the next load-more", "R a1 M", 1, {1}, {"1*"}, 1, true},
        {"a refresh shows the footer again", "R a1 M a2 R a3", 2, {1, 2, 1}, {"1*", "2", "1*"}, 1, false},
        {"no pages reported: nothing more asked, the footer stays", "R a1 M", 0, {1}, {"1*"}, 1, false},
    };
    // A fresh list, clock and table for each case, so no case sees another's requests.
    for (const Case &c : cases) {
        const PagedOrderListRun run = runPagedOrderList(c.script, c.lastPage);
        EXPECT_EQ(run.asked, c.asked) << c.name;
        EXPECT_EQ(run.taken, c.taken) << c.name;
        EXPECT_EQ(run.pageNumber, c.pageNumber) << c.name;
        EXPECT_EQ(run.footerHidden, c.footerHidden) << c.name;
    }
}

TEST(PagedOrderListTest, ATabChangeWithinTheWaitAsksNothing)
{
    pf::ScopedVirtualScheduler clock;
    QObject owner;
    QList<int> asked;
    auto *list = new PagedOrderList(
        &owner,
        [&](int page, QObject *, PagedOrderList::Arrived, PagedOrderList::Failed) { asked.append(page); },
        [](const QJsonObject &, bool) {});
    // The load-more marks the list as loading at once, but the request waits on the clock; a
    // supersede in that window clears loading and nothing is sent.
    list->loadMoreTableFooterDidTriggerLoadMore(nullptr);
    EXPECT_TRUE(list->loadMoreTableFooterDataSourceIsLoading(nullptr));
    list->supersede();
    EXPECT_FALSE(list->loadMoreTableFooterDataSourceIsLoading(nullptr));
    clock->advance(1);
    EXPECT_TRUE(asked.isEmpty());
}

TEST(PagedOrderListTest, PageCountRoundsUp)
{
    // Traced with ten per page: 25 gives 3, 11 gives 2, 10 gives 1, and zero or a negative total
    // gives 0.
    const std::pair<qint64, int> counts[] = {{25, 3}, {20, 2}, {11, 2}, {10, 1}, {1, 1}, {0, 0}, {-3, 0}};
    for (const auto &[total, pages] : counts)
        EXPECT_EQ(PagedOrderList::pageCount(total), pages) << total;
}

TEST(PagedOrderListTest, AKeptLoadMoreAsksTheNextPageOnceThePageOutArrived)
{
    pf::ScopedVirtualScheduler clock;
    QObject owner;
    QList<PagedOrderListCall> calls;
    auto *list = new PagedOrderList(
        &owner,
        [&](int page, QObject *, PagedOrderList::Arrived arrived, PagedOrderList::Failed failed) {
            calls.append({page, std::move(arrived), std::move(failed)});
        },
        [](const QJsonObject &, bool) {});
    // With kept load-mores, a load-more made while a page is out is held and asked as soon as that
    // page arrives.
    list->setKeepsLoadMore(true);
    list->setLastPage(3);
    // start asks the first page without waiting on the clock, so the first call exists at once.
    list->start();
    calls.at(0).arrived({});
    list->loadMoreDataToTable();
    list->loadMoreDataToTable(); // page 2 is still out
    ASSERT_EQ(calls.size(), 2);
    calls.at(1).arrived({});
    // Page 2's arrival sends the held load-more straight away, as page 3.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.at(2).page, 3);
    // A failure forgets the kept load-more; the next one asks the failed page again.
    list->loadMoreDataToTable();
    calls.at(2).failed();
    EXPECT_EQ(calls.size(), 3);
    list->loadMoreDataToTable();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls.at(3).page, 3);
}
