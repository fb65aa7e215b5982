/*
 * Checks that each LMEntranceAPI call sends one signed request to its own method and path, and
 * carries exactly the expected form fields. It also checks that the reply or failure reaches the
 * right closure. calls() builds a table of Call entries, each with a closure that sends through
 * the fixture's suc() and failure(). The tests loop over that table or pick entries by name.
 * Arguments differ from one another, so a value sent under the wrong field name changes the
 * recorded form.
 */
#include "app/net/LMEntranceAPI.h"

#include "tests/net/NetFixture.h"

#include <QJsonArray>
#include <QMap>

using server::ApiReply;

namespace {

using Fields = QMap<QString, QString>;

// Later pairs overwrite earlier ones with the same key, so this map alone cannot reveal a field
// sent twice.
Fields fieldsOf(const server::TextPairs &pairs)
{
    Fields fields;
    for (const auto &[key, value] : pairs)
        fields.insert(key, value);
    return fields;
}

// Keeps order and duplicates, unlike fieldsOf.
QStringList keysOf(const server::TextPairs &pairs)
{
    QStringList keys;
    for (const auto &pair : pairs)
        keys << pair.first;
    return keys;
}

class LMEntranceAPITest : public NetFixture {
protected:
    // form is the expected set of form fields; an empty form means the call sends none, as the GET
    // calls do.
    struct Call {
        const char *name;
        QByteArray method;
        QString path;
        std::function<QString()> send;
        Fields form;
    };

    // The calls with distinct arguments, so a value sent under the wrong name shows.
    QList<Call> calls()
    {
        // The memo holds '&' and '=' so form encoding errors would split or change it.
        const QString memo = QStringLiteral("请开门 & a=b");
        return {
            {"apply for a customer",
             "POST",
             "/1.0/parvel/applyApply1",
             [=, this] { return LMEntranceAPI::applyWithCID("c1", memo, nullptr, suc(), failure()); },
             {{"cid", "c1"}, {"memo", memo}}},
            {"apply without a memo",
             "POST",
             "/1.0/parvel/applyApply1",
             [this] { return LMEntranceAPI::applyWithCID("c1", QString(), nullptr, suc(), failure()); },
             {{"cid", "c1"}}},
            {"apply for a mobile number",
             "POST",
             "/1.0/parvel/applyApply4mobile",
             [=, this] {
                 // A mobile application sends the number as account, not mobile.
                 return LMEntranceAPI::applyWithPhone("13800000000", memo, nullptr, suc(), failure());
             },
             {{"account", "13800000000"}, {"memo", memo}}},
            {"applications to me",
             "GET",
             "/1.0/parvel/authorizationGetList4topByToID",
             [this] { return LMEntranceAPI::getListOfApplyWithBlockSuc(nullptr, suc(), failure()); },
             {}},
            {"approve",
             "POST",
             "/1.0/parvel/applyApprove",
             [=, this] {
                 // The form below lists nine fields, one per text argument, each with its own
                 // value.
                 return LMEntranceAPI::approveApplyWithApplyID("a7", "1", memo, "t2", "g3",
                                                               "2026-01-01 08:00", "2026-02-01 18:00", "b4",
                                                               "u5", nullptr, suc(), failure());
             },
             {{"applyid", "a7"},
              {"approve", "1"},
              {"memo", memo},
              {"autype", "t2"},
              {"granttype", "g3"},
              {"starttime", "2026-01-01 08:00"},
              {"stoptime", "2026-02-01 18:00"},
              {"bid", "b4"},
              {"usertype", "u5"}}},
            {"application history",
             "POST",
             "/1.0/parvel/applyGethistorylist",
             [this] { return LMEntranceAPI::applyHistoryWithFromID("f8", nullptr, suc(), failure()); },
             {{"fromid", "f8"}}},
            {"grant to a customer",
             "POST",
             "/1.0/parvel/authorizationAuthorize",
             [=, this] {
                 // This grant passes the customer as toid, which the expected form places last.
                 return LMEntranceAPI::authorizationForIDWithType("t2", "g3", "s1", "e1", "b4", "u5", memo,
                                                                  "c9", nullptr, suc(), failure());
             },
             {{"autype", "t2"},
              {"granttype", "g3"},
              {"starttime", "s1"},
              {"stoptime", "e1"},
              {"bid", "b4"},
              {"usertype", "u5"},
              {"memo", memo},
              {"toid", "c9"}}},
            {"grant to a mobile number without times",
             "POST",
             "/1.0/parvel/authorizationAuthorize4mobile",
             [=, this] {
                 // Empty start and stop times are left out of the form entirely, not sent as empty
                 // fields.
                 return LMEntranceAPI::authorizationForPhoneWithType("t2", "g3", QString(), QString(), "b4",
                                                                     "u5", memo, "13900000000", nullptr,
                                                                     suc(), failure());
             },
             {{"autype", "t2"},
              {"granttype", "g3"},
              {"bid", "b4"},
              {"usertype", "u5"},
              {"memo", memo},
              {"mobile", "13900000000"}}},
            {"grant history",
             "POST",
             "/1.0/parvel/authorizationGethistorylist",
             [this] {
                 // The history call takes three values and sends them as toid, bid and fromid.
                 return LMEntranceAPI::authorizationHistoryWithToID("c9", "b4", "f8", nullptr, suc(),
                                                                    failure());
             },
             {{"toid", "c9"}, {"bid", "b4"}, {"fromid", "f8"}}},
            {"grants I made",
             "GET",
             "/1.0/parvel/authorizationGetList4top",
             [this] { return LMEntranceAPI::authorizationListWithBlockSuc(nullptr, suc(), failure()); },
             {}},
            {"revoke",
             "POST",
             "/1.0/parvel/authorizationUnauthorize",
             [this] { return LMEntranceAPI::cancelAuthorizationWithAID("g6", nullptr, suc(), failure()); },
             {{"aid", "g6"}}},
            {"may I grant",
             "GET",
             "/1.0/parvel/authorizationIsgranted",
             [this] { return LMEntranceAPI::checkAuthorizationLimitWithBlockSuc(nullptr, suc(), failure()); },
             {}},
            {"communities I may grant for",
             "GET",
             "/1.0/parvel/userCommunitylist",
             [this] {
                 // GET with no arguments, so the expected form is empty.
                 return LMEntranceAPI::allowAuthorizationCommunityListWithBlockSuc(nullptr, suc(), failure());
             },
             {}},
        };
    }
};

} // namespace

TEST_F(LMEntranceAPITest, EachCallSendsItsSignedRequestAndHandsOverTheReply)
{
    const QJsonObject reply{{"result", 0}, {"list", QJsonArray{QJsonObject{{"id", "1"}}}}};
    // Each call gets the same reply, a cleared request log and a fresh Outcome, so the checks
    // below see only this call.
    for (const Call &call : calls()) {
        SCOPED_TRACE(call.name);
        server.on(call.method, call.path, ApiReply::json(reply));
        server.clearRequests();
        outcome = std::make_shared<Outcome>();

        const QString url = call.send();
        // The signing query comes directly after the path, with key first, so none of these calls
        // puts its arguments in the URL.
        EXPECT_TRUE(url.startsWith(server.baseUrl() + call.path + "?key=" + kKey + "&ts="))
            << url.toStdString();
        const Outcome &result = finish();
        ASSERT_TRUE(result.succeeded()) << result.message().toStdString();
        EXPECT_EQ(result.reply.toObject(), reply);

        ASSERT_EQ(server.requests().size(), 1);
        const server::RecordedRequest &request = lastRequest();
        EXPECT_EQ(request.method, call.method);
        EXPECT_EQ(request.path, call.path);
        EXPECT_TRUE(request.signatureValid);
        // The query must hold exactly these four keys in this order, so every argument travels in
        // the form instead.
        EXPECT_EQ(keysOf(request.query), (QStringList{"key", "ts", "ve", "sign"}));
        EXPECT_EQ(fieldsOf(request.form), call.form);
        // Equal sizes rule out a repeated field, which fieldsOf would otherwise fold away.
        EXPECT_EQ(request.form.size(), call.form.size()); // no field sent twice
    }
}

TEST_F(LMEntranceAPITest, RefusalsAndServerErrorsReachOnlyTheFailureClosure)
{
    server.on("POST", "/1.0/parvel/authorizationUnauthorize", ApiReply::failure(1, "授权已失效"));
    server.on("GET", "/1.0/parvel/authorizationIsgranted", ApiReply::text("busy", 500));
    const QList<Call> all = calls();
    // Dereferences the find_if result unchecked, so the name passed must match an entry in
    // calls().
    const auto callNamed = [&](const char *name) {
        return *std::find_if(all.begin(), all.end(),
                             [&](const Call &c) { return QLatin1String(c.name) == name; });
    };

    const QString revoked = callNamed("revoke").send();
    const Outcome &refusal = finish();
    EXPECT_EQ(refusal.calls, 1);
    EXPECT_EQ(refusal.message(), "授权已失效");
    // The URL handed to the failure closure equals the URL the call returned.
    EXPECT_EQ(refusal.url, revoked);

    outcome = std::make_shared<Outcome>();
    callNamed("may I grant").send();
    const Outcome &serverError = finish();
    EXPECT_EQ(serverError.calls, 1);
    ASSERT_TRUE(serverError.error.has_value());
    // A plain-text 500 fails with the HTTP status kept in the error.
    EXPECT_EQ(serverError.error->status, 500);

    outcome = std::make_shared<Outcome>();
    // No route is registered for this path, so the server's 404 must still call the failure
    // closure exactly once.
    callNamed("grant history").send(); // no route: the server answers 404
    EXPECT_FALSE(finish().succeeded());
    EXPECT_EQ(outcome->calls, 1);
}
