// Feedback to a merchant whose card the resident holds: a message box over the resident's earlier messages
// to it, grouped by month and marked answered or waiting. Sending a message (with the user's mobile as the
// contact) shows "提交成功,谢谢" and leaves the screen. "feedbackReply" clears the "c7" counter of the card
// it names and reloads. Back posts "removeFeedbackBubbles". The card screen opens it with `shop`.
#pragma once

#include "app/merchants/MonthListController.h"
#include "app/merchants/records/BusInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"

#include <QPointer>

namespace pf {
struct Notification;
}
#include <memory>

class MemberFeedbackController : public MonthListController {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<BusInfo> shop MEMBER shop)
public:
    MemberFeedbackController();
    ~MemberFeedbackController() override;
    void initWithBusInfo(std::shared_ptr<BusInfo> merchant) { shop = std::move(merchant); }

    std::shared_ptr<BusInfo> shop;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void addClicked();

protected:
    void requestPageAfter(const QString &cursor, BaseHttpClient::Suc replied,
                          BaseHttpClient::Failure failed) override;
    qreal headerFontSize() const override { return 15; }
    pf::TableViewCell *cellForRecord(pf::TableView *tableView, const QJsonObject &record) override;
    void openRecord(const QJsonObject &record) override;

private:
    void refreshFeedbackPush(const pf::Notification &notification);

    QPointer<pf::TextView> m_txtContent;
    QPointer<pf::Button> m_btnAdd;
    QObject m_observer;
};
