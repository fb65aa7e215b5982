// A call to a shop merchant: the number is confirmed first ("拨打电话", "拨打" and "取消"), then dialled
// through the system. A merchant without a number says so; a device that cannot dial says that.
#pragma once

#include "platform/ui/AlertView.h"

#include <QObject>
#include <QPointer>

class MerchantCall : public QObject, public pf::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString kNoPhone = QStringLiteral("该商户暂时不支持客服电话");
    static inline const QString kCannotDial = QStringLiteral("该设备不支持此功能哦");

    explicit MerchantCall(QObject *parent = nullptr) : QObject(parent) {}
    ~MerchantCall() override;

    // Asks to call `phone` as shown; nothing when no address can be made of it.
    void call(const QString &phone);
    void clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex) override;
    pf::AlertView *alert() const { return m_alert; }

private:
    QString m_phone;
    QPointer<pf::AlertView> m_alert;
};
