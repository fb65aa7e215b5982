// A server that forgot the resident's log-in: the client logs in again silently, once for the requests
// refused together, sends each refused request once more, and hands a refused log-in to the app.
#include "app/net/LogInRenewal.h"

#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "server/AccountBook.h"
#include "tests/net/NetFixture.h"

#include <QSet>
#include <algorithm>

using server::AccountBook;
using server::ApiReply;
using server::RecordedRequest;

namespace {

const QString kMobile = QStringLiteral("13800138000");
const QString kTotals = QStringLiteral("/1.0/personalGetTotals");

class LogInRenewalTest : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        // The server's log-in binds the key it was signed with; the totals act for a bound key only.
        server.on("POST", "/1.0/customer/login", [this](const RecordedRequest &request) {
            ++logIns;
            if (!refusal.isEmpty())
                return ApiReply::failure(1, refusal);
            bound.insert(request.queryValue("key").value_or(QString()));
            const ApiReply reply = ApiReply::json(
                QJsonObject{{"result", 0}, {"id", "10001"}, {"mobile", kMobile}, {"nickname", "张三"}});
            return holdLogIns ? reply.heldBack() : reply;
        });
        server.on("GET", kTotals, [this](const RecordedRequest &request) {
            ++totals;
            if (!bound.contains(request.queryValue("key").value_or(QString())))
                return AccountBook::noAccount();
            return ApiReply::json(QJsonObject{{"result", 0}, {"balance", "500"}});
        });
        LogInRenewal::shared().setLogInLost(
            [this](const QString &mobile, const std::optional<pf::HttpError> &why) {
                lost.append(mobile + QLatin1Char(' ') + (why ? why->description : QStringLiteral("-")));
            });
    }
    // The resident as the device keeps a log-in: the user record and the re-login credentials.
    void loggedInOnTheDevice(const QString &password = QStringLiteral("demo1234"))
    {
        LMUserDetail::updateUserDetail(
            LMUserDetail::userDetailWithDic({{"id", "10001"}, {"mobile", kMobile}}));
        LocalData::updateNormalUserInfo(kMobile, password);
    }

    // Sends `count` totals requests together.
    std::vector<std::shared_ptr<Outcome>> sendTotals(int count)
    {
        std::vector<std::shared_ptr<Outcome>> outcomes;
        for (int i = 0; i < count; ++i) {
            outcome = std::make_shared<Outcome>();
            outcomes.push_back(outcome);
            BaseHttpClient::httpGet(kTotals, {{"n", i}}, nullptr, suc(), failure());
        }
        return outcomes;
    }
    // Waits until each of `outcomes` is answered.
    static void answered(const std::vector<std::shared_ptr<Outcome>> &outcomes)
    {
        for (const auto &each : outcomes)
            EXPECT_TRUE(testsupport::waitFor([&] { return each->calls > 0; }));
        QCoreApplication::processEvents();
    }
    // Sends `count` totals requests together and answers what each got.
    std::vector<std::shared_ptr<Outcome>> askTotals(int count)
    {
        const std::vector<std::shared_ptr<Outcome>> outcomes = sendTotals(count);
        answered(outcomes);
        return outcomes;
    }
    qsizetype keyExchanges() const
    {
        const QList<RecordedRequest> all = server.requests();
        return std::count_if(all.cbegin(), all.cend(),
                             [](const RecordedRequest &request) { return request.path == "/1.0/auth"; });
    }

    QSet<QString> bound;
    QString refusal;
    bool holdLogIns = false; // the log-in's reply waits for releaseHeld
    int logIns = 0;
    int totals = 0;
    QStringList lost;
};

} // namespace

TEST_F(LogInRenewalTest, RequestsRefusedTogetherShareOneSilentLogInAndAreSentOnceMore)
{
    loggedInOnTheDevice();
    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        bound.clear(); // the server started over
        const int before = totals;
        for (const auto &each : askTotals(3)) {
            EXPECT_TRUE(each->succeeded()) << each->message().toStdString();
            EXPECT_EQ(each->reply["balance"], "500");
            EXPECT_EQ(each->calls, 1);
        }
        EXPECT_EQ(logIns, round);
        EXPECT_EQ(totals - before, 6);
    }
    // The log-in's reply is the user record from then on.
    EXPECT_EQ(LMUserDetail::getUserDetail()->nickname, "张三");
    EXPECT_TRUE(lost.isEmpty());
}

TEST_F(LogInRenewalTest, ARefusalThatOutlastsTheLogInIsAnsweredAfterOneMoreTry)
{
    server.on("GET", kTotals, AccountBook::noAccount());
    loggedInOnTheDevice();
    const auto once = askTotals(1).front();
    EXPECT_EQ(once->message(), AccountBook::kNoAccountReason);
    EXPECT_EQ(once->calls, 1);
    EXPECT_EQ(logIns, 1);
    EXPECT_EQ(server.requests().count() - logIns, 3); // the key exchange, the request and its second try

    // Nobody logged in on the device: the refusal is the answer.
    LMUserDetail::updateUserDetail(std::nullopt);
    EXPECT_EQ(askTotals(1).front()->message(), AccountBook::kNoAccountReason);
    EXPECT_EQ(logIns, 1);
    EXPECT_TRUE(lost.isEmpty());
}

TEST_F(LogInRenewalTest, ALogInThatCannotBeRenewedIsHandedToTheApp)
{
    // The server refuses the stored password: the resident is lost once, with its word, and the requests
    // refused together fail with it.
    refusal = QStringLiteral("密码错误");
    loggedInOnTheDevice();
    for (const auto &each : askTotals(2)) {
        EXPECT_EQ(each->message(), "密码错误");
        EXPECT_EQ(each->error->code, BaseHttpClient::kServerErrorCode);
    }
    EXPECT_EQ(logIns, 1);
    EXPECT_EQ(lost, QStringList{kMobile + " 密码错误"});

    // No password stored: no log-in is tried and the resident is lost without a word.
    lost.clear();
    loggedInOnTheDevice(QString());
    EXPECT_EQ(askTotals(1).front()->message(), AccountBook::kNoAccountReason);
    EXPECT_EQ(logIns, 1);
    EXPECT_EQ(lost, QStringList{kMobile + " -"});
}

// The silent log-in a device check leads to and the renewal of requests the server refused are one log-in
// (one key exchange, one log-in), whichever starts first; a renewal finished since the device check was
// sent is taken for it.
TEST_F(LogInRenewalTest, TheDeviceChecksSilentLogInAndARenewalAreOneLogIn)
{
    enum class First { SilentLogIn, Renewal, RenewalFinished };
    for (const First first : {First::SilentLogIn, First::Renewal, First::RenewalFinished}) {
        SCOPED_TRACE(int(first));
        loggedInOnTheDevice();
        bound.clear(); // the server started over
        server.clearRequests();
        logIns = 0;
        totals = 0;
        holdLogIns = first != First::RenewalFinished;
        const quint64 checkedAfter = LogInRenewal::shared().finished();
        std::optional<bool> silentlyLoggedIn;
        const auto logInSilently = [&] {
            LogInRenewal::shared().logInSilently(
                checkedAfter, [&](bool renewed, const std::optional<pf::HttpError> &failure) {
                    silentlyLoggedIn = renewed && !failure;
                });
        };
        const auto logInHeld = [&] {
            return testsupport::waitFor([&] { return server.heldCount("/1.0/customer/login") == 1; });
        };

        if (first == First::SilentLogIn) {
            logInSilently();
            ASSERT_TRUE(logInHeld());
        }
        const std::vector<std::shared_ptr<Outcome>> outcomes = sendTotals(2);
        if (first == First::SilentLogIn) {
            // Both refused while the silent log-in is out: they wait for it, with nothing else on the way.
            ASSERT_TRUE(testsupport::waitFor(
                [&] { return totals == 2 && environment->transport().pendingCount() == 1; }));
        } else if (first == First::Renewal) {
            ASSERT_TRUE(logInHeld());
            logInSilently();
        }
        server.releaseHeld("/1.0/customer/login");
        answered(outcomes);
        if (first == First::RenewalFinished)
            logInSilently();

        ASSERT_TRUE(testsupport::waitFor([&] { return silentlyLoggedIn.has_value(); }));
        EXPECT_TRUE(*silentlyLoggedIn);
        for (const auto &each : outcomes) {
            EXPECT_TRUE(each->succeeded()) << each->message().toStdString();
            EXPECT_EQ(each->reply["balance"], "500");
        }
        EXPECT_EQ(logIns, 1);
        EXPECT_EQ(keyExchanges(), 1);
    }
}
