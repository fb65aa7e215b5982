// The record lists and details show an order whose payment failed ("96", "支付失败") as they show one not
// paid: the unpaid mark, its status in red, the time it was ordered and never a date of payment; a paid
// order keeps the paid mark, green and its date of payment. The replies are the local server's for a
// failed, an unpaid and a paid order: the fee records, the top-up record and the electricity purchases.
#include "app/bills/PayBillRecordViewController.h"
#include "app/bills/PayBilllRecordDetaiViewController.h"
#include "app/cashier/repay/PaymentPecordDetaiViewController.h"
#include "app/cashier/repay/RechargeRecordDetailViewController.h"
#include "app/propertyfee/PaymentRecordViewController.h"
#include "app/views/CustomCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "tests/bills/BillsFixture.h"

#include <QDateTime>

namespace {

constexpr qint64 kOrdered = 1419818400; // 2014-12-29 10:00 in Beijing
// Payment falls two days after ordering, so the date shown by day() tells which of the two times a
// row or detail picked.
constexpr qint64 kPaid = kOrdered + 2 * 86400;

// There is one order per status. code is sent as the server's "status", and paid decides the
// expected mark, colour and time.
struct Status {
    QString code;
    QString name; // the records' status name; the electricity list writes its own
    bool paid;
};

// The lists are checked row by row against this array's index. The server's rows are built in the
// same order: failed, unpaid, paid.
const Status kStatuses[] = {{"96", "支付失败", false}, {"0", "待付款", false}, {"1", "已付款", true}};

// The list rows show only the date. dayAndTime below gives the full stamp the detail screens show.
// Both read the seconds as local time.
QString day(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd");
}

QString dayAndTime(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd HH:mm:ss");
}

class FailedOrderRecordsTest : public BillsFixture {
protected:
    // Yields null when the top controller is not a T, and every caller asserts on that.
    template <class T> T *top() { return dynamic_cast<T *>(navigation->topViewController()); }
    void close()
    {
        home->dismissViewController(false);
        settle();
    }
    // Each poll advances the fixture clock half a second so that delayed loading can finish. The
    // test fails fatally if the count never reaches `count`.
    void waitRows(const std::function<qsizetype()> &rows, qsizetype count)
    {
        ASSERT_TRUE(testsupport::waitFor([&] {
            clock->advance(0.5);
            return rows() == count;
        }));
    }
    // The label of `view`'s tree that shows `text`.
    static pf::Label *label(pf::View *view, const QString &text)
    {
        // The search is depth-first: a child is compared before its own subtree, so the first
        // match in subview order wins. It yields nullptr when nothing matches.
        for (pf::View *child : view->subviews()) {
            auto *found = qobject_cast<pf::Label *>(child);
            if (found && found->text() == text)
                return found;
            if (pf::Label *deeper = label(child, text))
                return deeper;
        }
        return nullptr;
    }
    static QStringList texts(const pf::View *view)
    {
        QStringList all;
        // Texts are collected in the same depth-first order, so labels nested inside other views
        // or labels are included too.
        for (const pf::View *child : view->subviews()) {
            if (const auto *shown = qobject_cast<const pf::Label *>(child))
                all << shown->text();
            all << texts(child);
        }
        return all;
    }
    // Once `detail` has its record, the texts it shows; its status `s.name` in the colour of a paid order
    // only when it is paid.
    template <class Detail> QStringList shownOnceLoaded(Detail *detail, const Status &s)
    {
        // hasRecord is polled with the clock moving, so the detail's own request gets time to be
        // answered.
        const bool loaded = testsupport::waitFor([&] {
            clock->advance(0.5);
            return detail->hasRecord();
        });
        EXPECT_TRUE(loaded) << "the record never comes";
        settle();
        // The status is found by its exact text, so the server's statusName must reach the screen
        // unchanged.
        pf::Label *status = label(detail->view(), s.name);
        EXPECT_NE(status, nullptr) << "no status " << s.name.toStdString();
        if (status) {
            // Failed ("96") and unpaid ("0") orders both expect red; only the paid one expects
            // green.
            EXPECT_EQ(status->textColor(), s.paid ? pf::Color::greenColor() : pf::Color::redColor());
        }
        // The texts are returned even when loading timed out, so each caller's checks still report
        // what is missing.
        return texts(detail->view());
    }
    CustomCell *cell(pf::TableView *table, int row)
    {
        // Yields null when the row has no cell or it is not a CustomCell; callers assert before
        // use.
        return dynamic_cast<CustomCell *>(table->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0)));
    }
};

} // namespace

TEST_F(FailedOrderRecordsTest, FeeRecordsListAndDetail)
{
    QJsonArray rows;
    for (const Status &s : kStatuses) {
        // As the server answers: the fee order's one time is when it was paid, or when it was ordered.
        const QJsonObject row{{"id", QString("F" + s.code)},
                              {"sn", QString("WY20141229" + s.code)},
                              {"amount", "95.50"},
                              {"create_time", QString::number(s.paid ? kPaid : kOrdered)},
                              {"payment_id", "2"},
                              {"status", s.code},
                              {"statusName", s.name},
                              {"model", "PropertyFees"},
                              {"paymentName", "财付通快捷支付"},
                              {"CustomerName", "张三"},
                              {"customerAdress", "翠湖花园1栋1201"},
                              {"car_num", ""},
                              {"note", ""},
                              {"total", "3"}};
        // The list gets the same object that each detail route serves with "result" added, so the
        // list and the detail describe one record.
        rows.append(row);
        QJsonObject detail = row;
        detail.insert("result", 0);
        // Each order gets its own detail route: "/1.0/contribution/F96", "/F0" and "/F1".
        server.on("GET", "/1.0/contribution/F" + s.code, server::ApiReply::json(detail));
    }
    server.on("GET", "/1.0/contribution",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"contributions", rows}}));
    // Cleared so the records screen does not see the "PayOfParking" value that presentParking
    // stores.
    SharedDataModel::sharedInstance().typeWY = QString();
    auto *records = pushed(new PaymentRecordViewController);
    waitRows([&] { return records->dataArray().size(); }, 3);
    for (int i = 0; i < 3; ++i) {
        const Status &s = kStatuses[i];
        SCOPED_TRACE(s.name.toStdString());
        CustomCell *row = cell(records->tv(), i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->headTitle(), s.name);
        EXPECT_EQ(row->headImage(), pf::Image::named(s.paid ? "ico_pay_paid" : "ico_pay_unpaid"));
        // The failed row takes the unpaid wording, "下单时间" with kOrdered. Only the paid row shows
        // "缴费时间" with kPaid.
        EXPECT_EQ(row->content1(), s.paid ? "缴费时间 : " + day(kPaid) : "下单时间 : " + day(kOrdered));

        // Selecting through the table's delegate method pushes the detail for row i, as a tap
        // would.
        records->didSelectRowAtIndexPath(records->tv(), pf::IndexPath::forRow(i, 0));
        settle();
        auto *detail = top<PaymentPecordDetaiViewController>();
        ASSERT_NE(detail, nullptr);
        const QStringList shown = shownOnceLoaded(detail, s);
        EXPECT_EQ(shown.contains("缴费日期 :"), s.paid);
        EXPECT_EQ(shown.contains("下单日期 :"), !s.paid);
        EXPECT_TRUE(shown.contains(dayAndTime(s.paid ? kPaid : kOrdered)));
        // Only the unpaid order "0" gets a pay button. The failed order "96" otherwise reads as
        // unpaid but has none.
        EXPECT_EQ(detail->payButton() != nullptr, s.code == "0");
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(FailedOrderRecordsTest, TopUpRecordDetail)
{
    // Each detail is pushed on a fresh navigation by pushed() and removed by close(), so nothing
    // is popped here.
    for (const Status &s : kStatuses) {
        SCOPED_TRACE(s.name.toStdString());
        // As the server answers: "pay_time" "0" and nothing paid through the channel unless it is paid.
        server.on(
            "GET", "/1.0/recharge/T" + s.code,
            server::ApiReply::json(QJsonObject{{"result", 0},
                                               {"id", QString("T" + s.code)},
                                               {"sn", QString("CZ20141229" + s.code)},
                                               {"amount", "49.80"},
                                               {"bank_pay", s.paid ? "44.80" : "0.00"},
                                               {"red_packet_pay", "5.00"},
                                               {"create_time", QString::number(kOrdered)},
                                               {"pay_time", s.paid ? QString::number(kPaid) : QString("0")},
                                               {"status", s.code},
                                               {"statusName", s.name},
                                               {"gameUserId", "13800138000"},
                                               {"virtualType", "手机充值"},
                                               {"payment", "财付通快捷支付"},
                                               {"payCode", "tenpayWap"}}));
        auto *detail = new RechargeRecordDetailViewController;
        // The id is set before pushing, so the screen's load asks for "/1.0/recharge/T96", "T0" or
        // "T1".
        detail->setRechargeID("T" + s.code);
        pushed(detail);
        const QStringList shown = shownOnceLoaded(detail, s);
        // The order time shows for every status. The payment time shows only when paid, since the
        // others send "pay_time" "0".
        EXPECT_TRUE(shown.contains(dayAndTime(kOrdered)));
        EXPECT_EQ(shown.contains(dayAndTime(kPaid)), s.paid);
        close();
    }
}

TEST_F(FailedOrderRecordsTest, ElectricityPurchasesListAndDetail)
{
    // The electricity list writes these titles itself. The unpaid and paid ones start with a
    // space, and the exact comparisons below keep it.
    const QString titles[] = {"支付失败", " 待付款", " 已付款"};
    QJsonArray rows;
    for (const Status &s : kStatuses)
        rows.append(QJsonObject{{"sn", QString("DF20141229" + s.code)},
                                {"status", s.code},
                                {"meter", "12345678901"},
                                {"amount", "50.00"},
                                {"bank_pay", s.paid ? "45.00" : "0.00"},
                                {"red_packet_pay", "5.00"},
                                {"customer_name", "张三"},
                                {"meter_address", "翠湖花园商铺A101"},
                                {"create_time", QString::number(s.paid ? kPaid : kOrdered)}});
    // These rows carry no statusName, so the list's title comes from the status code alone.
    server.on("GET", "/1.0/powerFees",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"powerFees", rows}}));
    // Only the paid detail is expected to pick up this recharge code; the others leave
    // FRechargeCode empty.
    server.on("GET", "/1.0/powerRechargeCode",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"recharge_code", "55667788"}}));
    auto *list = new PayBillRecordViewController;
    list->recMeter = "12345678901";
    pushed(list);
    // Here dataArray is a field read directly, not a method as on the fee records screen.
    waitRows([&] { return list->dataArray.size(); }, 3);
    for (int i = 0; i < 3; ++i) {
        const Status &s = kStatuses[i];
        SCOPED_TRACE(s.code.toStdString());
        CustomCell *row = cell(list->tv(), i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->headTitle(), titles[i]);
        EXPECT_EQ(row->headImage(), pf::Image::named(s.paid ? "ico_pay_paid" : "ico_pay_unpaid"));
        EXPECT_EQ(row->content1(), s.paid ? "缴费时间 : " + day(kPaid) : "下单时间 : " + day(kOrdered));
        EXPECT_EQ(row->content3(), "状       态 : " + titles[i]);

        list->didSelectRowAtIndexPath(list->tv(), pf::IndexPath::forRow(i, 0));
        settle();
        auto *detail = top<PayBilllRecordDetaiViewController>();
        ASSERT_NE(detail, nullptr);
        // A positive viewheight is taken as the sign that the detail has laid out its record.
        ASSERT_TRUE(testsupport::waitFor([&] { return detail->viewheight > 0; }));
        // findAll looks over everything on screen, so the icons are checked for presence anywhere,
        // not inside the detail alone.
        const std::vector<pf::ImageView *> images = driver().findAll<pf::ImageView>();
        const bool unpaidIcon = std::any_of(images.begin(), images.end(), [](pf::ImageView *image) {
            return image->image() == pf::Image::named("status13");
        });
        const bool paidIcon = std::any_of(images.begin(), images.end(), [](pf::ImageView *image) {
            return image->image() == pf::Image::named("status14");
        });
        EXPECT_EQ(unpaidIcon, !s.paid);
        EXPECT_EQ(paidIcon, s.paid);
        // The failed and unpaid orders both keep a buy button; the paid one has none.
        EXPECT_EQ(detail->buyButton() != nullptr, !s.paid);
        EXPECT_EQ(detail->FRechargeCode, s.paid ? "55667788" : "");
        navigation->popViewController(false);
        settle();
    }
}
