// The parking fee ("缴停车费") of one car: the current parking address (kept between visits under the two
// stored keys the fee-offset parking plan shares), a garage type of its community with its monthly fee,
// 1, 3, 6 or 12 months, then the red packets and channels of the fee entry. Paying saves an address
// entered in the form first, then hands the fee to the parking cashier. The screen is the root of a
// presented flow: its back button closes the whole flow.
#pragma once

#include "app/account/ModificationAddressDelegate.h"
#include "app/bills/ParkingPricedEntry.h"
#include "app/bills/parkingTypesModel.h"
#include "app/propertyfee/PaymentAddressModelDelegate.h"
#include "app/propertyfee/records/ParkingAddressModel.h"
#include "app/views/ColorPopupView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QList>
#include <optional>

class PayParkingViewController : public ParkingPricedEntry,
                                 public PaymentAddressModelDelegate,
                                 public ModificationAddressDelegate,
                                 public ColorPopupViewDelegate,
                                 public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kSaveAddressTag = 5;
    static constexpr int kTypesTag = 6;
    static constexpr int kAddressListTag = 10; // the first parking address, asked when none is stored
    static constexpr int kAddressPanelTag = 0;
    static constexpr int kAddButtonTag = 1;
    static constexpr int kTypeRowTag = 2;
    static constexpr int kMonthsRowTag = 3;
    static constexpr int kTypePickerTag = 6;
    static constexpr int kMonthsPickerTag = 7;
    static constexpr int kPlateLimit = 8; // a plate is shorter than this
    static inline const QString kSwitchPath = QStringLiteral("/1.0/getParkingSwitch");

    PayParkingViewController();
    ~PayParkingViewController() override;

    const FeeEntryRules &rules() const override;
    void backPressed(pf::Control *sender) override;

    std::optional<ParkingAddressModel> paModel;
    bool isAddress = false;
    QString communityID;
    QString build_id;
    QString roomName;
    QList<parkingTypesModel> parkingTypeDataArr;
    QString parkingTypesID;
    QString parkingName;
    float parkingFee = 0;
    int selectedMonths = 0;

    bool selectedParkingAddressCell(const QJsonObject &address) override;
    bool addAddressFinshSelectedArrayName(const QStringList &names, const QStringList &ids) override;
    void popupView(ColorPopupView *popup, int selectItemIndex) override;
    void didPressedShowHow() override;

    bool textFieldShouldBeginEditing(pf::TextField *field) override;
    void textFieldDidEndEditing(pf::TextField *field) override;
    bool textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                         const QString &replacement) override;
    bool textFieldShouldReturn(pf::TextField *field) override;

    pf::TextField *plateField() const { return m_plate; }
    pf::Label *communityLabel() const { return m_community; }
    pf::Label *buildingLabel() const { return m_building; }
    pf::Label *regionLabel() const { return m_region; }
    pf::Label *typeLabel() const { return m_type; }
    pf::Label *monthsLabel() const { return m_months; }
    pf::Label *amountLabel() const { return m_amount; }
    pf::Label *discountLabel() const { return m_discount; }
    ColorPopupView *popup() const { return m_popup; }

protected:
    void loadDefaultData() override;
    void loadScreenData() override { getUserDataPayment(); }
    void screenReply(const QJsonObject &data, int tag) override;
    qreal panelTop() const override { return 405; }
    bool redPacketMayBegin() override { return iNeedPay != 0; }
    void showDue() override;
    bool mayPay() override;
    void handOver(bool recheckPath) override;

private:
    void createUpperView();
    pf::Label *addRow(qreal y, const QString &title, int tag);
    void getSaveInfomation();
    void getConnetionPage();
    void showAddress(const QJsonObject &address);
    void openAddressForm(int modelMod, bool animated);
    void chooseType();
    void chooseMonths();
    void resetType();
    void typesAnswered(const QJsonObject &data);
    void saveAddress();
    void addressSaved(const QJsonObject &data);
    void slidePlate();

    QPointer<pf::TextField> m_plate;
    QPointer<pf::Label> m_community;
    QPointer<pf::Label> m_building;
    QPointer<pf::Label> m_region;
    QPointer<pf::Label> m_type;
    QPointer<pf::Label> m_months;
    QPointer<pf::Label> m_amount;
    QPointer<pf::Label> m_discount;
    QPointer<ColorPopupView> m_popup;
};
