// The lower part of a fee-entry screen: the red-packet block (its field with the "完成" bar above the
// keyboard, the usable balance and the hint), the pay channels with their rows, and the total with the
// pay button. It applies the red-packet field's edit check and its cap, hiding the channels when red
// packets cover the sum. The screen answers its questions through the closures it sets.
#pragma once

#include "app/cashier/channels/PaymentsModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QJsonArray>
#include <QPointer>
#include <functional>
#include <optional>

namespace pf {
class Button;
class Label;
class Toolbar;
} // namespace pf

class FeeEntryPanel : public pf::View,
                      public pf::TableViewDataSource,
                      public pf::TableViewDelegate,
                      public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kPayButtonTag = 23;
    static constexpr qreal kBarHeight = 38;

    // What differs between the fee-entry screens.
    struct Options {
        QRectF redBagFrame = QRectF(10, 10, 300, 100);
        QString fieldBackground = QStringLiteral("input_bg.png");
        QString placeholder = QStringLiteral("输入您想抵扣的红包金额");
        qreal channelTop = 100;   // the channel block's y under the red-packet block
        qreal totalLabelTop = 15; // in the total block, 10 under the channel block
        qreal payButtonTop = 5;
        QString totalFormat = QStringLiteral("合计 : %.2f元");
        QString initialTotal = {}; // what the total reads before the first total; none: 0 in totalFormat
        QString payTitle = QStringLiteral("付款");
        bool rewriteBeforeCap = false; // the field shows its own number "%0.2f" before every cap
        bool checksEdits = true;       // false: the field takes whatever its keyboard types
        // Inside the red-packet block: the field's background and the field, the balance line and
        // the hint's button.
        qreal fieldBackgroundTop = 10;
        qreal fieldTop = 20;
        qreal balanceTop = 60;
        qreal hintButtonTop = 60;
    };

    // The bar 38 points high, black and translucent, with one done-style item above the keyboard.
    static pf::Toolbar *keyboardBar(std::function<void()> done,
                                    const QString &title = QStringLiteral("完成"));

    // The panel at `top` of its screen's scroll content, for `channels` (the reply's "payments").
    FeeEntryPanel(qreal top, const QJsonArray &channels, bool isSwitch, const QString &strBalance,
                  const Options &options);
    ~FeeEntryPanel() override;

    // Heard from the panel.
    std::function<bool()> shouldBeginRedPacket; // false: the field is refused and disabled
    std::function<void()> redPacketEnded;
    std::function<void()> done;        // "完成" and the return key
    std::function<void()> hintPressed; // "如何获取红包？"; unset: as "完成"
    std::function<void(int row)> channelChosen;
    std::function<void()> payPressed;
    std::function<void()> heightChanged;

    // The chosen channel, none when the list is empty.
    std::optional<PaymentsModel> chosenChannel() const;
    int iSelectPayWay = 0;
    const QJsonArray &arrPayWay() const { return m_arrPayWay; }

    // The cap of red packets for `sum` and the balance; the channels are hidden or shown to match.
    void showOrHiddlePayWay(float sum);
    void hiddlePayWay();
    void showPayWay();
    void setTotal(float amount);

    pf::TextField *textPay() const { return m_textPay; }
    pf::View *viewRedBag() const { return m_viewRedBag; }
    pf::View *viewPayWay() const { return m_viewPayWay; }
    pf::TableView *payTable() const { return m_payTable; }
    pf::Label *sumPayLabel() const { return m_sumPayLabel; }
    pf::Label *lblCanPay() const { return m_lblCanPay; }
    pf::Button *btnPay() const { return m_btnPay; }

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    bool textFieldShouldBeginEditing(pf::TextField *field) override;
    void textFieldDidEndEditing(pf::TextField *field) override;
    bool textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                         const QString &replacement) override;
    bool textFieldShouldReturn(pf::TextField *field) override;

private:
    void buildRedBag(bool isSwitch, const QString &strBalance);
    void buildChannels();
    void buildTotal();
    // Puts the total block 10 points under `above` and fits the panel around it.
    void placeTotal(qreal above);

    Options m_options;
    QJsonArray m_arrPayWay;
    float m_balance = 0;
    QPointer<pf::View> m_viewRedBag;
    QPointer<pf::TextField> m_textPay;
    QPointer<pf::Label> m_lblCanPay;
    QPointer<pf::View> m_viewPayWay;
    QPointer<pf::TableView> m_payTable;
    QPointer<pf::View> m_viewPayTotal;
    QPointer<pf::Label> m_sumPayLabel;
    QPointer<pf::Button> m_btnPay;
};
