// An authorisation the resident granted, with its history: a valid one can be revoked
// ("accessHandleCompleted" to the hub); a lapsed one opens the answer screen to grant it again.
#pragma once

#include "app/door/AccessHistoryController.h"
#include "app/door/DoorDelegates.h"

#include <memory>

class AccessDetailsController : public AccessHistoryController {
    Q_OBJECT
public:
    static std::unique_ptr<AccessDetailsController> initWithAccessDetails(const QJsonObject &record);

    AccessDetailsDelegate *delegate() const { return m_delegate; }
    void setDelegate(AccessDetailsDelegate *delegate) { m_delegate = delegate; }
    void authTypeClicked() override;

protected:
    explicit AccessDetailsController(const QJsonObject &record);
    void requestHistory(BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) override;
    QString historyState(const QJsonObject &entry) const override;
    void prepareLayout() override;

private:
    bool isLapsed() const;

    AccessDetailsDelegate *m_delegate = nullptr;
};
