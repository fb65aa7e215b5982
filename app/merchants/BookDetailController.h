// One booking: the booked time, the merchant's telephone (a tap calls it), what it is for and whether the
// merchant confirmed it ("已确认" / "已提交"). Opening it marks its message read (subtype "6"). The bookings
// list and the message centre open it with the booking and the telephone.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <QJsonObject>
#include <QPointer>

class BookDetailController : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QJsonObject bookObject MEMBER bookObject)
    Q_PROPERTY(QString shopTel MEMBER shopTel)
public:
    void initWithBookObject(const QJsonObject &booking, const QString &tel)
    {
        bookObject = booking;
        shopTel = tel;
    }

    QJsonObject bookObject;
    QString shopTel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void callShop();

    pf::Label *lblDate() const { return m_lblDate; }
    pf::TextView *txtMemo() const { return m_txtMemo; }

private:
    void fillData();

    QPointer<pf::Label> m_lblDate;
    QPointer<pf::Label> m_lblTel;
    QPointer<pf::TextView> m_txtMemo;
    QPointer<pf::Label> m_lblReservation;
};
