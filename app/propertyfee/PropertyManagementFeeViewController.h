// The property-fee home of the resident's payment address. It finds the bound address, asks for its
// arrears, its prepayment balance and whether it has payment logs, one request after the other, and
// shows a card for the address and a fee block chosen by `SharedDataModel::typeWY` ("PayOfHistory":
// arrears; "PayOfPrepay": the balance; anything else: none). Without an address, or when the server
// reports a failed owner check, it shows the address form instead (FeeAddressForm).
//
// A load started while another is under way replaces it: the earlier load's replies are dropped.
#pragma once

#include "app/account/AddCommunityViewControllerDelegate.h"
#include "app/propertyfee/PaymentAddressModelDelegate.h"
#include "app/propertyfee/records/AddressListModel.h"
#include "app/propertyfee/records/AdvaneFeeModel.h"
#include "app/propertyfee/records/Item.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QJsonArray>
#include <QPointer>

class FeeAddressForm;

class PropertyManagementFeeViewController : public BaseViewController,
                                            public PaymentAddressModelDelegate,
                                            public AddCommunityViewControllerDelegate {
    Q_OBJECT
public:
    enum Tag { AddressListTag = 1001, ArrearsTag = 1002, SwitchTag = 1004, HistoryTag = 1006 };
    enum ButtonTag {
        AddressCard = 20,
        AddAddress = 21,
        OrderQuery = 101,
        ArrearsBlock = 102,
        PrepayBlock = 103,
        History = 106,
    };

    PropertyManagementFeeViewController();
    ~PropertyManagementFeeViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reponseDatas(const QJsonObject &data, int tag) override;

    void loadDefaultData();
    void buttonEvents(int tag);
    bool selectedParkingAddressCell(const QJsonObject &address) override;
    bool modificationFinish() override;

    // What the screen holds, for its openers and tests.
    pf::ScrollView *scrollView() const { return m_scrollView; }
    FeeAddressForm *form() const { return m_form; }
    const AddressListModel &paModel() const { return m_paModel; }
    const QList<Item> &items() const { return m_items; }
    QString roomID() const { return m_roomID; }
    QString strNeedPay() const { return m_strNeedPay; }
    bool isHaveNeedPay() const { return m_isHaveNeedPay; }
    bool isHaveShowHistory() const { return m_isHaveShowHistory; }

private:
    void createBaseView();
    // The title bar with `text`, replacing the one shown; none for a null text.
    void showTitle(const QString &text);
    static QString homeTitle();
    void request(const QString &path, int tag);
    void getArreasRecordsData(const QString &addressId);
    void getAdvanceData(const QString &roomId);
    void advanceAnswered(const QJsonValue &reply);
    void arrearsAnswered(const QJsonObject &data);
    pf::View *freshContent();
    void drawSavedAddressView();
    void drawArrearsBlock();
    void drawPrepayBlock();
    pf::Button *addWideButton(qreal y, const QString &title, int tag);
    void setAddressInfo(const QString &communityName, const QString &building, const QString &region);
    qreal top() const;

    pf::ScrollView *m_scrollView = nullptr;
    QPointer<pf::View> m_content;
    FeeAddressForm *m_form = nullptr;
    QString m_shownTitle;
    QPointer<QObject> m_load;        // the load under way; replies of earlier loads are dropped with theirs
    ScreenRequests m_requests{this}; // the balance of the load under way
    AddressListModel m_paModel;
    AdvaneFeeModel m_advaneFeeModel;
    QString m_roomID;
    QString m_strCommunityAddress;
    QString m_strNeedPay = QStringLiteral("0.0");
    QJsonArray m_arrears;
    QList<Item> m_items;
    bool m_isHaveNeedPay = false;
    bool m_isHaveShowHistory = false;
    QPointer<pf::Label> m_communityLabel;
    QPointer<pf::Label> m_bulidingLabel;
    QPointer<pf::Label> m_regionLabel;
};
