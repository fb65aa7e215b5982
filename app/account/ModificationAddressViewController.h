// The address form with modes: the rows of the payment-address form, driven by `modelMod`:
//   0  "更改缴费地址"  empty start, building and room picked, saves a payment address;
//   1  "修改地址"      starts from the residence, room typed, changes the residence;
//   2  "设置缴费地址"  empty start, room typed, hands the address back;
//   3  "设置缴费地址"  starts from the residence, hands back; back closes the presented flow;
//   4  "设置冲缴地址"  as 3.
#pragma once

#include "app/account/AddressCascade.h"
#include "app/account/ModificationAddressDelegate.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/WeakDelegate.h"

namespace pf {
class AlertView;
} // namespace pf

class ModificationAddressViewController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int kPrefillTag = 1001;
    static constexpr int kSaveTag = 20;
    // The residence change's request.
    static constexpr int kChangeTag = 21;

    explicit ModificationAddressViewController(qint64 modelMod = 0);
    ~ModificationAddressViewController() override;

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;

    qint64 modelMod = 0;
    // The name sent by the residence change; left out when unset.
    QString cognomen;
    void setDelegate(ModificationAddressDelegate *delegate) { m_delegate = delegate; }

    AddressCascade *cascade() const { return m_cascade; }
    pf::View *container() const { return m_container; }
    pf::AlertView *roomAlert() const;

private:
    struct Mode;
    const Mode *mode() const;
    void prefill(const QJsonObject &data);
    void typeRoom();
    void finish();
    void handBack();
    void saveChange();
    void changeAnswered(const QJsonObject &data);
    void pop();

    WeakDelegate<ModificationAddressDelegate> m_delegate;
    AddressCascade *m_cascade = nullptr;
    pf::View *m_container = nullptr;
    QPointer<pf::AlertView> m_roomAlert;
    ScreenRequests m_requests{this};
};
