// The community switch screen: the current community and address, and two ways to choose another one —
// by typing its name or by province, city and district. The choice itself is made, announced and
// closed by the screen it pushes. Without an address handed over it builds from the customer reply; while
// none has come, a failed request leaves words in the screen's place that ask again when tapped.
#pragma once

#include "app/shell/BaseViewController.h"

namespace pf {
class Button;
class Label;
} // namespace pf

class CommunityViewController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int kCustomerTag = 5;

    CommunityViewController();
    ~CommunityViewController() override;

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    void backPressed(pf::Control *sender) override;

    QString strCommunityName;
    QString strCommunityAddress;
    bool isHaveAddress = false;
    // 0: pushed (back returns to the root); 1: presented (back closes the presentation).
    qint64 model = 0;
    QString strFromPage;

    pf::Label *lblAddress() const { return m_lblAddress; }
    pf::Label *lblNotice() const { return m_lblNotice; }
    pf::Button *reloadButton() const { return m_reload; }

private:
    void loadCustomer();
    void buildViews(const QString &address);
    void buttonEvents(int tag);

    pf::Label *m_lblAddress = nullptr;
    pf::Label *m_lblNotice = nullptr;
    pf::Button *m_reload = nullptr;
};
