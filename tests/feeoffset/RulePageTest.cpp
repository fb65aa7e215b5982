// The rule page: the same page for every plan kind and for none, on the plan documents' host.
#include "app/common/AppEnvironment.h"
#include "app/common/Defaults.h"
#include "app/feeoffset/ERuleViewController.h"
#include "app/feeoffset/PlanDocuments.h"
#include "platform/web/WebView.h"
#include "tests/feeoffset/PlanFixture.h"

TEST_F(PlanFixture, RulePageIsTheSamePageForEveryKind)
{
    for (const QString &model : {QStringLiteral("PropertyActivity"), QStringLiteral("PropertyFees"),
                                 QStringLiteral("ParkingFees"), QString()}) {
        auto rules = std::make_unique<ERuleViewController>();
        rules->model = model;
        ERuleViewController *shown = push(std::move(rules));
        EXPECT_TRUE(shows("规则说明"));
        pf::WebView *page = firstIn<pf::WebView>(shown->view());
        ASSERT_NE(page, nullptr);
        // The web engine's own process starts with the first page: seconds on a busy machine.
        ASSERT_TRUE(testsupport::waitFor([&] { return !page->url().isEmpty(); })) << model.toStdString();
        EXPECT_EQ(page->url().toString(), server.baseUrl() + "/rulephone.html") << model.toStdString();
        EXPECT_EQ(page->frame().y(), 64);
        navigation->popViewController(false);
        settle();
    }
    EXPECT_TRUE(PlanDocuments::rulePage("ParkingAddressModel").endsWith("/rule.html"));
}

TEST_F(PlanFixture, PlanDocumentsComeFromTheirHostSettingWithTheIdEncoded)
{
    defaults::setValue(PlanDocuments::kBaseUrlKey, QStringLiteral("https://docs.example.cn/"));
    EXPECT_EQ(PlanDocuments::rulePage("PropertyActivity"), "https://docs.example.cn/rulephone.html");
    EXPECT_EQ(PlanDocuments::agreementPage("11"), "https://docs.example.cn/xieyiphone11.html");
    EXPECT_EQ(PlanDocuments::agreementPage("1/../x?y"),
              "https://docs.example.cn/xieyiphone1%2F..%2Fx%3Fy.html");
}
