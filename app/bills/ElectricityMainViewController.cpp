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

void ElectricityMainViewController::viewDidLoad()
{
    isSwitch = false;
    PowerCardListViewController::viewDidLoad();
    // 16 points square, centred 20 points left of the right edge and in the title bar's height.
    if (pf::View *bar = topBarImageView()) {
        m_add = pf::add(bar, new pf::Button(QRectF(320 - 20 - 8, (bar->frame().height() - 16) / 2, 16, 16)));
        m_add->setBackgroundImage(pf::Image::named(QStringLiteral("addbtn")));
        m_add->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedAddBill(); });
    }
}

void ElectricityMainViewController::viewWillAppear(bool animated)
{
    PowerCardListViewController::viewWillAppear(animated);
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
    cell->setCard(dataArray.at(indexPath.row).toObject(), QStringLiteral("addressBg_2@2x"));
    return cell;
}

void ElectricityMainViewController::didPressedBuyElecNow(const QJsonObject &row)
{
    powerDict = row;
    const auto card = recordWithDataDict<PowerAddressModel>(row);
    auto purchase = std::make_unique<IBuyElecNowViewController>();
    purchase->recMeter = card.meter;
    purchase->recCustomer_name = card.customer_name;
    purchase->recMeter_address = card.meter_address;
    pushIfNavigated(std::move(purchase));
}

void ElectricityMainViewController::didPressedBillRecord(const QJsonObject &row)
{
    powerDict = row;
    const auto card = recordWithDataDict<PowerAddressModel>(row);
    auto records = std::make_unique<PayBillRecordViewController>();
    records->recMeter = card.meter;
    records->recCustomer_name = card.customer_name;
    records->recMeter_address = card.meter_address;
    pushIfNavigated(std::move(records));
}

void ElectricityMainViewController::didPressedElectricityManage(const QJsonObject &row)
{
    powerDict = row;
    const auto card = recordWithDataDict<PowerAddressModel>(row);
    auto manage = std::make_unique<IElectricityManageViewController>();
    manage->recMeter = card.meter;
    manage->recCustomer_name = card.customer_name;
    manage->recMeter_address = card.meter_address;
    manage->recId = row.value(QStringLiteral("id")).toVariant().toString();
    pushIfNavigated(std::move(manage));
}

void ElectricityMainViewController::didPressedAddBill()
{
    pushIfNavigated(std::make_unique<AddBillViewController>());
}
