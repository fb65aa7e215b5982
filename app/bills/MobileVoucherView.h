// The top-up form: the number field with its "完成" bar, the face-value buttons three to a line, the
// number's details for the chosen face value, and below them the red-packet block, the channels and the
// total with the pay button (`FeeEntryPanel`). Any edit of the number drops the chosen face value and
// everything below it. The screen sends the form's requests and hands their replies back.
#pragma once

#include "app/cashier/entry/FeeEntryPanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <functional>

namespace pf {
class AlertView;
class Button;
class Label;
} // namespace pf

class MobileVoucherView : public pf::View, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kFirstFaceTag = 11;
    static inline const QString kInvalidNumber = QStringLiteral("手机号输入不合法！");

    // The form for the screen's channel rows, `width` × the screen's height less 64.
    explicit MobileVoucherView(const QJsonArray &payArray);
    ~MobileVoucherView() override;

    // Whether the whole text is a mobile number of the app's pattern.
    static bool isValidateMobile(const QString &text);
    // The number as `reset:` leaves it before an edit: 11 characters or more are cut to the first 10.
    static QString resetNumber(const QString &text);

    // Heard from the form.
    std::function<void(const QString &mobile, const QString &faceValue)> detailsWanted;
    std::function<void()> payPressed;
    std::function<void()> showHow;
    // The red-packet field begins editing: the page lifts it above the keyboard.
    std::function<void()> liftRedPacketField;
    // The page's content comes back while the keyboard may stay (another input of the form is edited).
    std::function<void()> dropLift;
    std::function<void()> heightChanged;

    // The face values' reply: one button per row of "faceValues".
    void addParValueView(const QJsonArray &faceValues);
    // The details' reply: the details, red-packet, channel and submit sections built again.
    void showModelInfoView(const QJsonObject &reply, const QString &strBalance);
    // The red-packet cap on the price; the total follows.
    void showOrHiddlePayWay();
    // A face-value button tapped.
    void buttonEvents(pf::Button *sender);
    void resignKeyboard();
    void showAlertMsg(const QString &message);

    // The order form of the pay button, keys in their order.
    QList<QPair<QString, QString>> orderForm() const;
    std::optional<PaymentsModel> chosenChannel() const;

    QString amount() const { return faceValue; }
    int selectIndex = 0;
    QString faceValue;
    QString strPrice;
    QString strSumPay;
    QString strRedBagPay;
    QString strBalance;

    pf::TextField *textFieldPhone() const { return m_textFieldPhone; }
    pf::View *viewFace() const { return m_viewFace; }
    pf::View *viewPhoneMessage() const { return m_viewPhoneMessage; }
    FeeEntryPanel *panel() const { return m_panel; }
    const QList<pf::Button *> &faceButtons() const { return m_faceButtons; }
    // The bottom of the last section.
    qreal contentBottom() const;

    bool textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                         const QString &replacement) override;
    bool textFieldShouldClear(pf::TextField *field) override;
    bool textFieldShouldReturn(pf::TextField *field) override;
    void textFieldDidEndEditing(pf::TextField *field) override;

private:
    void reset();
    void removeDetails();
    void faceTapped(pf::Button *button);

    QJsonArray m_arrPayWay;
    QPointer<pf::View> m_viewFace;
    QPointer<pf::TextField> m_textFieldPhone;
    QPointer<pf::View> m_viewPhoneMessage;
    QPointer<FeeEntryPanel> m_panel;
    QList<pf::Button *> m_faceButtons;
    QPointer<pf::AlertView> m_alert;
};
