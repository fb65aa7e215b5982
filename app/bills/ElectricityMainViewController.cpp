/*
 * Drives the electricity home's card list. Each row is a PowerCardCell whose three actions, like
 * the title bar's add button, push a screen through pushIfNavigated. cardScreen copies the tapped
 * card's meter, customer name and meter address into the new screen and keeps the row in
 * powerDict. isSwitch makes viewWillAppear skip the first appearance after loading, so the cards
 * are asked again only on later returns.
 */
#include "app/bills/ElectricityMainViewController.h"

#include "app/bills/AddBillViewController.h"
#include "app/bills/FirstAddBillViewController.h"
#include "app/bills/IBuyElecNowViewController.h"
#include "app/bills/IElectricityManageViewController.h"
#include "app/bills/PayBillRecordViewController.h"
#include "app/bills/PowerAddressModel.h"
#include "app/bills/PowerCardCell.h"
#include "app/shell/Blurb.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

// A screen of the card `row`, which becomes the row last acted on.
template <class T> std::unique_ptr<T> ElectricityMainViewController::cardScreen(const QJsonObject &row)
{
    // Stored before the screen is built, so powerDict always follows the last tapped card.
    powerDict = row;
    const auto card = recordWithDataDict<PowerAddressModel>(row);
    auto screen = std::make_unique<T>();
    screen->recMeter = card.meter;
    screen->recCustomer_name = card.customer_name;
    screen->recMeter_address = card.meter_address;
    return screen;
}

void ElectricityMainViewController::viewDidLoad()
{
    // Reset before the base loads, so the first viewWillAppear after this only sets the flag.
    isSwitch = false;
    PowerCardListViewController::viewDidLoad();
    // 16 points square, centred 20 points left of the right edge and in the title bar's height.
    if (pf::View *bar = topBarImageView()) {
        // For a 44-point bar: x = 320 − 20 − 8 = 292 and y = (44 − 16) / 2 = 14, which puts the
        // button's centre at (300, 22).
        m_add = pf::add(bar, new pf::Button(QRectF(320 - 20 - 8, (bar->frame().height() - 16) / 2, 16, 16)));
        m_add->setBackgroundImage(pf::Image::named(QStringLiteral("addbtn")));
        m_add->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedAddBill(); });
    }
}

void ElectricityMainViewController::viewWillAppear(bool animated)
{
    PowerCardListViewController::viewWillAppear(animated);
    // The first appearance only sets the flag; every later one calls getConnetionParkPage to ask
    // for the cards again.
    if (!isSwitch) {
        isSwitch = true;
        return;
    }
    getConnetionParkPage();
}

void ElectricityMainViewController::noCards()
{
    pushIfNavigated(std::make_unique<FirstAddBillViewController>(), false);
}

void ElectricityMainViewController::firstRowWithoutId()
{
    Blurb::makeText(kNoCard)->setGravity(2).setDuration(1).show();
}

pf::TableViewCell *ElectricityMainViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                        const pf::IndexPath &indexPath)
{
    // A reused cell keeps the action closure it got when created; the closure captures only this,
    // because the row comes with each tap.
    auto *cell = dynamic_cast<PowerCardCell *>(
        tableView->dequeueReusableCellWithIdentifier(PowerCardCell::kIdentifier));
    if (!cell) {
        cell = new PowerCardCell(PowerCardCell::Kind::Home);
        cell->actionTapped = [this](PowerCardCell::Action action, const QJsonObject &row) {
            if (action == PowerCardCell::Action::Buy)
                didPressedBuyElecNow(row);
            else if (action == PowerCardCell::Action::Records)
                didPressedBillRecord(row);
            else
                didPressedElectricityManage(row);
        };
    }
    // The row's object is set on every call, so a recycled cell shows the card at its new index.
    cell->setCard(dataArray.at(indexPath.row).toObject(), QStringLiteral("addressBg_2@2x"));
    return cell;
}

void ElectricityMainViewController::didPressedBuyElecNow(const QJsonObject &row)
{
    pushIfNavigated(cardScreen<IBuyElecNowViewController>(row));
}

void ElectricityMainViewController::didPressedBillRecord(const QJsonObject &row)
{
    pushIfNavigated(cardScreen<PayBillRecordViewController>(row));
}

void ElectricityMainViewController::didPressedElectricityManage(const QJsonObject &row)
{
    std::unique_ptr<IElectricityManageViewController> manage =
        cardScreen<IElectricityManageViewController>(row);
    // Read through QVariant, so the id becomes text whether the server sends it as a number or as
    // a string.
    manage->recId = row.value(QStringLiteral("id")).toVariant().toString();
    pushIfNavigated(std::move(manage));
}

void ElectricityMainViewController::didPressedAddBill()
{
    pushIfNavigated(std::make_unique<AddBillViewController>());
}
