// The twin screens of the hub's application list. ApplyDetailController shows access the resident holds
// with that grant's history; ApplyAuthoryDetailController one of his applications with the history of
// his applications to that resident. When the access has lapsed or the application was refused, the
// button sends the application again ("applyHandleCompleted" to the hub).
#pragma once

#include "app/door/AccessHistoryController.h"
#include "app/door/DoorDelegates.h"

#include <memory>

// What the twins share: the delegate, the state-dependent header and the button.
class ApplyDetailBase : public AccessHistoryController {
    Q_OBJECT
public:
    ApplyDetailDelegate *delegate() const { return m_delegate; }
    void setDelegate(ApplyDetailDelegate *delegate) { m_delegate = delegate; }
    void authTypeClicked() override;

protected:
    using AccessHistoryController::AccessHistoryController;
    // The state text and whether the button is offered, from the record.
    virtual std::pair<QString, bool> stateOf(const QJsonObject &record) const = 0;
    void prepareLayout() override;

private:
    ApplyDetailDelegate *m_delegate = nullptr;
};

class ApplyDetailController : public ApplyDetailBase {
    Q_OBJECT
public:
    static std::unique_ptr<ApplyDetailController> initWithDic(const QJsonObject &record);

protected:
    explicit ApplyDetailController(const QJsonObject &record);
    void requestHistory(BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) override;
    QString historyState(const QJsonObject &entry) const override;
    std::pair<QString, bool> stateOf(const QJsonObject &record) const override;
    void prepareLayout() override;
};

class ApplyAuthoryDetailController : public ApplyDetailBase {
    Q_OBJECT
public:
    static std::unique_ptr<ApplyAuthoryDetailController> initWithDic(const QJsonObject &record);

protected:
    explicit ApplyAuthoryDetailController(const QJsonObject &record);
    void requestHistory(BaseHttpClient::Suc suc, BaseHttpClient::Failure failure) override;
    QString historyState(const QJsonObject &entry) const override;
    std::pair<QString, bool> stateOf(const QJsonObject &record) const override;
};
