// The prepayment of property fees ("预缴物业费"): for a room with a charge item opened for prepayment, a
// number of months at the amount the server works out, or a typed amount; red packets and the pay
// channels below; paying hands the prepayment to its cashier. Without such an item the screen shows a
// notice. The screen loads once and keeps its state while the cashier is on top.
#pragma once

#include "app/cashier/entry/FeeEntryViewController.h"
#include "app/propertyfee/records/AddressListModel.h"
#include "app/propertyfee/records/NeedPayModel.h"
#include "app/views/ColorPopupView.h"

#include <QJsonArray>
#include <QStringList>

namespace pf {
class Label;
class TextField;
} // namespace pf

class PrepayViewController : public FeeEntryViewController,
                             public ColorPopupViewDelegate,
                             public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kItemsTag = 1001;
    static constexpr int kChargeItemsRowTag = 1002;
    static constexpr int kMonthsRequest = 1005;
    static inline const QString kPageName = QStringLiteral("PrepayView");

    PrepayViewController();
    ~PrepayViewController() override;

    const FeeEntryRules &rules() const override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    AddressListModel paModel;
    QStringList arrDate;
    QJsonArray arrItems;
    bool isOpen = false;
    NeedPayModel needPayModel;
    QString iSelectMoney;
    float iRedPay = 0;
    float iSumPay = 0;

    void getCountData(const QString &roomId, const QString &month);
    void updatePay();
    void resignKeyboard() override;
    void popupView(ColorPopupView *popup, int selectItemIndex) override;

    bool textFieldShouldBeginEditing(pf::TextField *field) override;
    void textFieldDidEndEditing(pf::TextField *field) override;
    bool textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                         const QString &replacement) override;
    bool textFieldShouldReturn(pf::TextField *field) override;

    pf::TextField *textNum() const { return m_textNum; }
    pf::Label *lblNum() const { return m_lblNum; }
    pf::Label *lblMonth() const { return m_lblMonth; }
    ColorPopupView *popup() const { return m_popup; }

protected:
    void loadDefaultData() override;
    void loadScreenData() override;
    void screenReply(const QJsonObject &data, int tag) override;
    qreal panelTop() const override { return 200; }
    void panelLaidOut() override;
    float capSum() const override;
    bool redPacketMayBegin() override;
    void updateTotal() override { updatePay(); }
    void handOver(bool recheckPath) override;
    // The pay button waits for the amount of a chosen month count.
    bool mayPay() override { return !requests().isOut(kMonthsRequest); }

private:
    void createBaseView();
    void addRow(qreal y, const QString &title, int tag);
    void openChargeItems();
    void chooseDuration();
    void amountChosen(const QString &fee);

    QPointer<pf::TextField> m_textNum;
    QPointer<pf::Label> m_lblNum;
    QPointer<pf::Label> m_lblMonth;
    QPointer<pf::Label> m_lblRightMessage;
    QPointer<ColorPopupView> m_popup;
};
