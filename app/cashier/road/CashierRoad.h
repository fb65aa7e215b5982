// One row of the cashiers' table of differences: what a cashier's own description fixes on the channel
// road that `CashierViewController` runs for all of them (order and channel requests, result pages,
// the Tenpay hand-over, the WeChat checks, the store page, unknown codes) and on its page's frame.
#pragma once

#include <QString>
#include <optional>

struct CashierRoad {
    // PaySucceViewController, PaySuccessViewController, the shop's CartSucceedViewController
    enum class ResultPage { Common, Electricity, Shop };
    enum class OrderStep {
        Create,        // POST `orderPath` with the screen's order form; the reply's "sn"
        PaymentNumber, // GET `orderPath` with the existing order's number; the reply's "pay_sn"
        Existing       // the order exists and is paid again under its own number
    };
    enum class StoreFinish { ClosePage, PopToRoot };
    enum class ContentHeight {
        RowsPlus120,  // the rows' bottom, the notice or list below the button, 10, then 120
        ExtrasPlus60, // the notice's or list's bottom and 60, or 60 alone without either
        ExtrasPlus10  // the notice's or list's bottom and 10; left as it was without either
    };

    QString title = {};
    QString orderPath = {};
    OrderStep orderStep = OrderStep::Create;
    QString channelPath = QStringLiteral("/1.0/pay/unionPay");
    QString channelOrderKey = QStringLiteral("SN");
    bool loadingHud = false; // a blocking HUD while the order is made
    bool greyBackground = true;
    bool rebuildOnAppear = false; // the rows are laid out again at every appearance
    QString pageView = {};        // the analytics page name, or none
    bool logsOrder = false;       // every field of the order goes to the diagnostic log
    bool logsPluginAnswer = false;
    bool weChatCheckFirst = false; // WeChat is asked before the order rather than after it
    bool backToRoot = false;
    StoreFinish storeFinish = StoreFinish::ClosePage;
    QString unknownCodeToast = {}; // none: an unknown code does nothing after the order
    int unknownCodeSeconds = 1;
    bool unionPayLimit = false; // "unionpay" above the single-payment limit is refused before anything

    ResultPage resultPage = ResultPage::Common;
    QString resultStrType = QStringLiteral("0");
    int coveredModel = 1;                 // `model` when red packets cover the order
    std::optional<int> unionPayModel = 1; // none leaves the page's own 0
    int tenpayPayType = 0;
    QString tenpayStrType = {};
    std::optional<QString> bankStrType = {}; // the bank chooser's `strType` when it differs

    bool ownPage = false; // the screen lays out its own page and pay button
    QString payButtonImage = QStringLiteral("paybtn");
    QString bankListCode = QStringLiteral("tenpayWap"); // the channel whose page shows the limits list
    qreal payButtonGap = 20;                            // from the last row to the pay button
    qreal extrasGap = 10; // from the pay button to the notice or the limits list
    ContentHeight contentHeight = ContentHeight::RowsPlus120;
};

// The rows of the fee cashiers, the re-payment screens, the top-up and the shop.
namespace CashierRoads {
const CashierRoad &propertyFees();
const CashierRoad &prepayment();
const CashierRoad &parking();
const CashierRoad &electricity();
const CashierRoad &feeRecord();
const CashierRoad &rechargeRecord();
const CashierRoad &topUp();
const CashierRoad &shop();
} // namespace CashierRoads
