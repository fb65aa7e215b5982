/*
 * Checks that channel records built from a server data dictionary keep every field as text.
 * Numbers become their decimal strings, and null or absent keys leave a null string. The
 * PayForOrderModel cases show how an SN and use_bank_or_not together decide coverage by red
 * packets.
 */
#include "app/cashier/channels/PayForOrderModel.h"
#include "app/cashier/channels/PaymentsModel.h"
#include "app/cashier/channels/WebPayModel.h"

#include <gtest/gtest.h>

TEST(ChannelRecords, FieldsAreTextsWhateverTheServerSent)
{
    const auto channel = recordWithDataDict<PaymentsModel>({{"id", 5},
                                                            {"code", "unionpay"},
                                                            {"property_discount", 0.98},
                                                            {"parking_discount", "1"},
                                                            {"logoUrl", QJsonValue::Null}});
    EXPECT_EQ(channel.oid, "5");
    EXPECT_EQ(channel.code, "unionpay");
    EXPECT_EQ(channel.property_discount, "0.98");
    EXPECT_TRUE(channel.description.isNull());
    EXPECT_TRUE(channel.logoUrl.isNull());

    // Covered only in the first case: an SN together with use_bank_or_not of 0; no SN, or no flag,
    // is not covered.
    EXPECT_TRUE(
        recordWithDataDict<PayForOrderModel>({{"SN", "A1"}, {"use_bank_or_not", 0}}).coveredByRedPackets());
    EXPECT_FALSE(recordWithDataDict<PayForOrderModel>({{"SN", "A1"}}).coveredByRedPackets());
    EXPECT_FALSE(recordWithDataDict<PayForOrderModel>({{"use_bank_or_not", "1"}}).coveredByRedPackets());

    // A large integer id still reads back as its full digit string, not in exponent form.
    const auto web = recordWithDataDict<WebPayModel>({{"token_id", "T1"}, {"bargainor_id", 1900000109}});
    EXPECT_EQ(web.token_id, "T1");
    EXPECT_EQ(web.bargainor_id, "1900000109");
}
