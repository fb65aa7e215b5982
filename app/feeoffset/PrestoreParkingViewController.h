// "缴停车费": the plan screen of the "ParkingFees" kind, the root of a presented flow. The resident picks
// the parking address (the one stored for the parking screens, else the first on the server, else the
// address form), the plate, the garage type (its monthly fee) and 12, 6 or 24 months; one plan reply for
// the monthly fee carries the plans of every duration, filtered here by the months. The plate's repeat
// check runs when the resident asks to compute, then the chosen plan goes to the order confirmation.
#pragma once

#include "app/account/ModificationAddressDelegate.h"
#include "app/bills/parkingTypesModel.h"
#include "app/feeoffset/PlanHandOver.h"
#include "app/feeoffset/PlanTable.h"
#include "app/feeoffset/ReplyContext.h"
#include "app/propertyfee/PaymentAddressModelDelegate.h"
#include "app/propertyfee/records/ParkingAddressModel.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/ColorPopupView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <QJsonArray>
#include <QPointer>
#include <optional>

class PrestoreParkingViewController : public BaseViewController,
                                      public PaymentAddressModelDelegate,
                                      public ModificationAddressDelegate,
                                      public ColorPopupViewDelegate,
                                      public pf::TextFieldDelegate {
    Q_OBJECT
public:
    enum Tag { TypesTag = 6, PlansTag = 7, RepeatTag = 8 };
    enum ButtonTag { AddressButton = 0, TypeButton = 2, MonthsButton = 3, ComputeButton = 4, AddButton = 5 };
    static constexpr int kPlateLimit = 8; // a plate is shorter than this
    static inline const QString kModel = QStringLiteral("ParkingFees");
    static inline const QString kZeroFee = QStringLiteral("每月冲抵物业费为零，不能预存");
    static inline const QString kJoined = QStringLiteral("改地址已经冲抵过停车费了，请更换地址！");

    PrestoreParkingViewController();
    ~PrestoreParkingViewController() override;

    void viewDidLoad() override;
    void loadDefaultData();
    void getSaveInfomation();
    void createBaseView();
    void refreshTableFrame();
    void controllerPrestorePeriodViewShowOrDisappear(bool show);
    void buttonPressed(int tag);
    // Asks the garage types of the community; false while they are still on their way.
    bool getUserDataParkingFeesType(const QString &communityID);
    void getPrestoreParkingFee();
    void getPrestoreParkingCan(const QString &carNumber, const QString &communityID);
    void getConnetionPage(const QString &page, const QString &pageSize);
    void reponseDatas(const QJsonObject &data, int tag) override;
    void rightButtonPressed(pf::Control *sender) override;
    void backPressed(pf::Control *sender) override;

    bool selectedParkingAddressCell(const QJsonObject &address) override;
    bool addAddressFinshSelectedArrayName(const QStringList &names, const QStringList &ids) override;
    void popupView(ColorPopupView *popup, int selectItemIndex) override;

    void textFieldDidBeginEditing(pf::TextField *field) override;
    void textFieldDidEndEditing(pf::TextField *field) override;
    bool textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                         const QString &replacement) override;
    bool textFieldShouldReturn(pf::TextField *field) override;
    void resignKeyboard();

    // What the screen holds, for its tests.
    QString communityID() const { return m_communityID; }
    const QJsonArray &dataArray() const { return m_dataArray; }
    PlanTable *planTable() const { return m_planTable; }

    // The total of `fee` × `months` in single precision, as the total line prints it.
    static QString totalText(float fee, int months);

private:
    void showAddress(const QString &text);
    void clearTypeAndMonths();
    void chooseType();
    void chooseMonths();
    void compute();
    void refreshTotal();
    void filterPlans();
    void openAddressForm(int modelMod, bool animated);
    void handOver();

    std::optional<ParkingAddressModel> m_paModel;
    QString m_communityID, m_communityName, m_bulidID, m_bulidName, m_roomID, m_roomName, m_regionName;
    QList<parkingTypesModel> m_parkingTypeDataArr;
    QString m_parkingTypesID, m_parkingName;
    float m_parkingFee = 0;
    QString m_parkingFeeText; // the chosen type's fee as the server sent it
    int m_selectedMonths = 0;
    QJsonArray m_dataArray;
    QJsonArray m_presentDataArray;
    PlanTable *m_planTable = nullptr;
    PlanHandOver m_chosen;

    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::Label> m_addressLabel;
    QPointer<pf::TextField> m_plate;
    QPointer<pf::Label> m_typeLabel;
    QPointer<pf::Label> m_feeLabel;
    QPointer<pf::Label> m_monthsLabel;
    QPointer<pf::View> m_periodView;
    QPointer<pf::Label> m_totalLabel;
    QPointer<pf::Button> m_computeButton;
    QPointer<ColorPopupView> m_popup;
    // The requests about the shown address and type.
    ReplyContext m_context{this};
    ScreenRequests m_requests{this};
};
