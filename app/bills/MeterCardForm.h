// The form that registers a meter card: its 11-character card number and the contract holder's name
// (each field holds at most 11 characters), the link to the help page and "确定". The resident's
// community comes from the customer request as the form loads (and is asked again when "确定" finds it
// missing). The form closes once the server has taken the card; a refused card keeps the form and what
// was typed. Back returns to the root screen. The first-card form and the add-card form are this form
// with their own title of the input alert and their own place on the page.
#pragma once

#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <QPointer>

class MeterCardForm : public BaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kCustomerTag = 10;
    static constexpr int kAddTag = 2002;
    static constexpr int kFieldLimit = 11;
    static inline const QString kInputError =
        QStringLiteral("输入有误，请确定电表卡号为11位并且签约人姓名正确");

    ~MeterCardForm() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reponseDatas(const QJsonObject &data, int tag) override;

    QString community_id;
    QString getMeter;
    QString getCustomerName;
    QString getMeterAddress;

    void buttonEvent();
    void didPressedShowHow();
    void viewTapped();
    void viewTapped2();
    void fetchCommunityid();
    void creatPowerAddress();

    bool textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                         const QString &replacement) override;

    pf::TextField *textnum() const { return m_textnum; }
    pf::TextField *textname() const { return m_textname; }
    pf::ScrollView *scrollView() const { return m_scrollView; }
    pf::Button *confirmButton() const { return m_confirm; }

protected:
    struct Look {
        QString title;
        QString alertTitle; // of the input alert
        qreal shift;        // how much lower the controls lie
        bool ownLayer;      // the controls lie in a plain view over the scroll view
    };
    virtual const Look &look() const = 0;

private:
    void finishEditing(pf::TextField *field);

    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::TextField> m_textnum;
    QPointer<pf::TextField> m_textname;
    QPointer<pf::Button> m_confirm;
    ScreenRequests m_requests{this};
};
