/*
 * Checks how TenpayGateway builds its payment addresses and recognizes its own pages. With no
 * origin stored, addresses start at the fixture server's base URL, and the token and bank code are
 * each percent-encoded as one query value. Storing an origin under kOriginKey moves both the
 * addresses and the page check to that origin.
 */
#include "app/common/TenpayGateway.h"

#include "platform/foundation/SettingsStore.h"
#include "tests/cashier/CashierFixture.h"

class TenpayGatewayTest : public CashierFixture {};

TEST_F(TenpayGatewayTest, AddressesFollowTheSettingAndEncodeTheTokenAndTheBankCode)
{
    const QString local = server.baseUrl() + "/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id=T1";
    EXPECT_EQ(TenpayGateway::payUrl("T1"), local);
    EXPECT_EQ(TenpayGateway::bankPayUrl(local, "CMB"), local + "&bank_type=CMB&paybind=0");
    // The ampersand, equals sign and hash become %26, %3D and %23, so a bank code cannot add its
    // own parameters or cut the address with a fragment.
    EXPECT_EQ(TenpayGateway::bankPayUrl(local, "C&x=1#"), local + "&bank_type=C%26x%3D1%23&paybind=0");
    // The token is the gateway's value, yet it is one value of the address, whatever it holds.
    EXPECT_EQ(TenpayGateway::payUrl("T1&bank_type=X#"),
              server.baseUrl() + "/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id=T1%26bank_type%3DX%23");
    EXPECT_TRUE(TenpayGateway::isGatewayPage(QUrl(local)));
    EXPECT_FALSE(TenpayGateway::isGatewayPage(QUrl("http://other.example/page?lumora_iphone_close")));

    pf::SettingsStore::standard().setValue(TenpayGateway::kOriginKey, "https://gateway.example/");
    // The stored origin's trailing slash does not double the slash before the path.
    EXPECT_EQ(TenpayGateway::payUrl("T2"),
              "https://gateway.example/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id=T2");
    EXPECT_TRUE(TenpayGateway::isGatewayPage(QUrl("https://gateway.example/cgi-bin/x")));
    // Once the origin moves, the fixture server's own gateway address no longer counts as a
    // gateway page.
    EXPECT_FALSE(TenpayGateway::isGatewayPage(QUrl(local)));
}
