// "冲抵物业费": the plan screen of the "PropertyActivity" kind. It takes the resident's first offset
// address (or offers the form for a first one), asks whether that address has joined already, asks the
// monthly property fee with the plans offered for it, and hands the chosen plan and the address to the
// order confirmation.
//
// Replies that belong to an address the resident has since left are dropped: the repeat-join check and
// the monthly fee go out under a context object that every address change replaces.
#pragma once

#include "app/account/AddCommunityViewControllerDelegate.h"
#include "app/feeoffset/EChangeCommunityDeleGate.h"
#include "app/feeoffset/OffsetAddressCard.h"
#include "app/feeoffset/OffsetAddressForm.h"
#include "app/feeoffset/PlanTable.h"
#include "app/feeoffset/PlanHandOver.h"
#include "app/propertyfee/records/AddressListModel.h"
#include "app/propertyfee/records/NeedPayModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <QPointer>

class EReduceViewController : public BaseViewController,
                              public EChangeCommunityDeleGate,
                              public AddCommunityViewControllerDelegate {
    Q_OBJECT
public:
    enum Tag { AddressListTag = 1001, RepeatTag = 1003 };
    static inline const QString kModel = QStringLiteral("PropertyActivity");
    static inline const QString kZeroFee = QStringLiteral("每月冲抵物业费为零，不能预存");
    static inline const QString kJoined =
        QStringLiteral("该地址已经参加过该活动，请选择其它的冲抵地址或者增加新的冲抵地址进行预存");

    EReduceViewController();
    ~EReduceViewController() override;

    void viewDidLoad() override;
    void loadDefaultData();
    void backPressed(pf::Control *sender) override;
    void rightButtonPressed(pf::Control *sender) override;

    void getTheEReduceAddressListWithV(const QString &v, const QString &isActivity, const QString &page,
                                       const QString &pageSize);
    void checkRepeatOrderWithSkyvaneUnit(const QString &unit);
    void getCountDataWithRoomID(const QString &roomID, const QString &month, const QString &communityID);
    void reponseDatas(const QJsonObject &data, int tag) override;

    void createNoAddressView();
    void createScrollView();
    void creatBaseView();
    void createHaveJoinReduceView();
    void createhaveChargementAndNotYetJionTheReduceView();
    void recordButtonClicked();
    void changeAddress();
    void addAddress();
    void countTheMoney();

    void sentCommunityID(const QString &communityID, const QString &communityName, const QString &bulidID,
                         const QString &bulid, const QString &roomID, const QString &room,
                         const QString &skyvaneId, const QString &regionsName,
                         const QString &addressID) override;
    void addressListIsNullCreateTheNoAddressView() override;
    bool modificationFinish() override;

    // What the screen shows and holds, for its tests.
    OffsetAddressForm *form() const { return m_form; }
    OffsetAddressCard *card() const { return m_card; }
    PlanTable *planTable() const { return m_planTable; }
    pf::View *noAddressView() const { return m_noAddressView; }
    pf::ScrollView *scrollView() const { return m_scrollView; }
    pf::View *haveJoinReduceView() const { return m_haveJoinReduceView; }
    pf::View *firstMiddleView() const { return m_firstMiddleView; }
    pf::Label *firstLabel() const { return m_firstLabel; }
    pf::Button *confirmButton() const { return m_confirmButton; }
    QString monthReduceMoney() const { return m_monthReduceMoney; }
    QString roomID() const { return m_roomID; }

private:
    void monthFeeAnswered(const QJsonValue &reply);
    void removePanels();
    // A fresh context for the requests of the shown address; the replies of the old one are dropped.
    QObject *freshAddressContext();

    QString m_communityID, m_communityName, m_bulidID, m_bulidName, m_roomID, m_roomName;
    QString m_skyvaneId, m_regionName;
    AddressListModel m_paModel;
    NeedPayModel m_needPayModel;
    QString m_monthReduceMoney;
    PlanHandOver m_chosen;

    QPointer<OffsetAddressForm> m_form;
    QPointer<OffsetAddressCard> m_card;
    QPointer<PlanTable> m_planTable;
    QPointer<pf::View> m_noAddressView;
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::View> m_haveJoinReduceView;
    QPointer<pf::View> m_firstMiddleView;
    QPointer<pf::Label> m_firstLabel;
    QPointer<pf::Button> m_confirmButton;
    QPointer<QObject> m_addressContext;
};
