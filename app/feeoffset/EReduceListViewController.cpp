/*
 * On load, the screen reads the plan entries from SharedDataModel and draws three fixed rows, each
 * with a title, a description, an icon and a button covering the whole row. A tap maps the row to
 * one of three success-flag paths and sends it through m_requests; while any request is still out,
 * the tap is refused. The reply's verify value (0, 1 or 2) picks the next screen in open(). Any
 * other value, or no usable value, shows the network-trouble toast.
 */
#include "app/feeoffset/EReduceListViewController.h"

#include "app/common/SharedDataModel.h"
#include "app/common/WebPageAddress.h"
#include "app/feeoffset/ENeedPayViewController.h"
#include "app/feeoffset/EPayDetailModel.h"
#include "app/feeoffset/EReduceTwoViewController.h"
#include "app/feeoffset/EReduceViewController.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/feeoffset/PrestoreParkingViewController.h"
#include "app/shell/WebPages.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

EReduceListViewController::EReduceListViewController() = default;
EReduceListViewController::~EReduceListViewController() = default;

void EReduceListViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // loadDefaultData also builds the views, so the titles and descriptions are in place before
    // the rows are drawn.
    loadDefaultData();
    setTitle(QStringLiteral("Fenmoor"), true);
}

void EReduceListViewController::loadDefaultData()
{
    m_titles.clear();
    m_descriptions.clear();
    // Each child becomes one title and one description at the same index; children past the third
    // are read but never drawn.
    for (const QJsonValue &entry : SharedDataModel::sharedInstance().EPayChildrenMessage) {
        const EPayDetailModel model = EPayDetailModel::initWithDictionary(entry.toObject());
        m_titles.append(model.title);
        m_descriptions.append(model.descText);
    }
    createBaseView();
}

// Always three rows; a row the children list does not reach stays without texts.
void EReduceListViewController::createBaseView()
{
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    auto *base = pf::add(view(), new pf::View(QRectF(0, PlanTexts::top(), w, screen.height() - 64)),
                         {.background = pf::Color::clear()});
    for (int i = 0; i < 3; ++i) {
        // Row i spans 100 points from y = 100·i: the title at +16, the description at +46, the
        // icon at +26 and the hairline at +101. For example, row 2 spans 200–300.
        const qreal y = 100 * i;
        pf::add(base, new pf::Label(QRectF(70, y + 16, w - 80, 30), m_titles.value(i)),
                {.background = pf::Color::clear(), .font = pf::Font::systemFont(18)});
        pf::add(base, new pf::Label(QRectF(70, y + 46, w - 80, 40), m_descriptions.value(i)),
                {.background = pf::Color::clear(),
                 .textColor = pf::Color::gray(),
                 .font = pf::Font::systemFont(12)})
            ->setNumberOfLines(0);
        pf::add(base, new pf::ImageView(QRectF(0, y + 101, w, 1)))
            ->setImage(pf::Image::named(QStringLiteral("line3.png")));
        pf::add(base, new pf::ImageView(QRectF(10, y + 26, 48, 48)))
            ->setImage(pf::Image::named(kIcons.at(i)));
        auto *button = pf::add(base, new pf::Button(QRectF(0, y, w, 100)),
                               {.background = pf::Color::clear(), .tag = i + 1});
        // The button is added last and covers the whole row, so it takes the row's taps. Row i
        // reports i + 1, so rows 0, 1 and 2 give tags 1, 2 and 3.
        button->addTarget(pf::Control::TouchUpInside, [this, i](pf::Control *) { buttonClicked(i + 1); });
    }
}

void EReduceListViewController::buttonClicked(int tag)
{
    // Tag 1 asks for the past-due flag, tag 2 for the property-fee flag and tag 3 for the parking
    // flag.
    switch (tag) {
    case 1:
        judegeIsPropertyFeesOrder();
        break;
    case 2:
        judgeIsSuccedOrder();
        break;
    case 3:
        judegeIsSuccedOrderOfParkingFee();
        break;
    default:
        break;
    }
}

void EReduceListViewController::ask(const QString &path, int tag)
{
    // One kind's question at a time: a tap while one is on its way does nothing, so a tap opens one screen.
    if (m_requests.isAnyOut())
        return;
    // The path alone: the signed address carries the key and the signature.
    pf::debugLog("%@", path);
    // The reply goes to reponseDatas with the same tag, and that tag is what ties the answer to
    // its kind.
    m_requests.send(tag, {.type = Get, .path = path},
                    [this, tag](const QJsonObject &data) { reponseDatas(data, tag); });
}

void EReduceListViewController::judegeIsPropertyFeesOrder()
{
    ask(QStringLiteral("/1.0/activity/getSuccessFlagArrear"), PastDueTag);
}

void EReduceListViewController::judgeIsSuccedOrder()
{
    ask(QStringLiteral("/1.0/activity/getSuccessFlag"), PropertyFeesTag);
}

void EReduceListViewController::judegeIsSuccedOrderOfParkingFee()
{
    ask(QStringLiteral("/1.0/activity/getSuccessFlagParking"), ParkingTag);
}

std::optional<int> EReduceListViewController::verifyOf(const QJsonObject &data)
{
    const QJsonValue verify = data.value(QStringLiteral("verify"));
    if (verify.isDouble() || verify.isString())
        return pf::intValue(verify);
    return std::nullopt;
}

void EReduceListViewController::reponseDatas(const QJsonObject &data, int tag)
{
    // Only the three kind tags are handled; a reply under any other tag returns before anything is
    // logged.
    const char *line = tag == PropertyFeesTag ? "冲抵物业费data is %@"
                       : tag == PastDueTag    ? "冲抵往期费用data is %@"
                       : tag == ParkingTag    ? "冲抵停车费data is %@"
                                              : nullptr;
    if (!line)
        return;
    // Only the answer itself; the reply's other values stay out of the log.
    pf::debugLog(line, data.value(QStringLiteral("verify")));
    const std::optional<int> verify = verifyOf(data);
    // Only 0, 1 and 2 lead anywhere. A missing, non-numeric-typed or out-of-range verify, such as
    // 3 or -1, shows the toast and opens nothing.
    if (!verify || *verify < 0 || *verify > 2) {
        PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
        return;
    }
    open(tag, *verify, data);
}

void EReduceListViewController::open(int tag, int verify, const QJsonObject &data)
{
    // For 2, the reply's url must pass isWebPageAddress, or the toast shows. The page is pushed
    // only when webpages::browser returns one.
    if (verify == 2) {
        const QString url = data.value(QStringLiteral("url")).toString();
        if (!isWebPageAddress(url)) {
            PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
            return;
        }
        if (std::unique_ptr<pf::ViewController> page = webpages::browser(QStringLiteral("Fenmoor"), url))
            pushIfNavigated(std::move(page));
        return;
    }
    if (verify == 1) {
        auto totals = std::make_unique<EReduceTwoViewController>();
        // PastDueTag opens the totals of kPropertyFees, PropertyFeesTag those of
        // kPropertyActivity, and ParkingTag those of kParkingFees.
        totals->activityType = tag == PastDueTag        ? PlanKind::kPropertyFees
                               : tag == PropertyFeesTag ? PlanKind::kPropertyActivity
                                                        : PlanKind::kParkingFees;
        pushIfNavigated(std::move(totals));
        return;
    }
    // verify 0 opens the kind's plan screen.
    if (tag == PastDueTag) {
        pushIfNavigated(std::make_unique<ENeedPayViewController>());
    } else if (tag == PropertyFeesTag) {
        pushIfNavigated(std::make_unique<EReduceViewController>());
    } else {
        // The parking plan is presented modally inside its own navigation controller with a hidden
        // bar, rather than pushed onto this stack.
        auto *navigation = new pf::NavigationController(new PrestoreParkingViewController);
        navigation->setNavigationBarHidden(true);
        presentViewController(navigation, true);
    }
}

void EReduceListViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
