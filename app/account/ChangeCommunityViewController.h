// The community chooser of the payment addresses: province, city, district and community, handed back
// to the opener, which picks the building and room itself. It saves nothing.
#pragma once

#include "app/account/AddressCascade.h"
#include "app/account/ChangeCommunityDelegate.h"
#include "app/shell/BaseViewController.h"
#include "app/views/WeakDelegate.h"

namespace pf {
class ScrollView;
} // namespace pf

class ChangeCommunityViewController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int kSwitchTag = 1001;
    static inline const QString kPageName = QStringLiteral("ChangeCommunityView");

    ChangeCommunityViewController();
    ~ChangeCommunityViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;

    void setDelegate(ChangeCommunityDelegate *delegate) { m_delegate = delegate; }
    // Only 0, the community alone, is offered.
    qint64 modeladdress = 0;
    bool isACtivity = false;

    bool isHaveIDCard() const { return m_isHaveIDCard; }
    AddressCascade *cascade() const { return m_cascade; }

private:
    void confirm();

    WeakDelegate<ChangeCommunityDelegate> m_delegate;
    AddressCascade *m_cascade = nullptr;
    bool m_isHaveIDCard = false;
    pf::ScrollView *m_scrollView = nullptr;
};
