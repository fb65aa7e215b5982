// A cashier screen reduced to what the bridge needs: the requests the bridge sends through, and the
// plug-in's answers it records.
#pragma once

#include "app/cashier/unionpay/PayUtil.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/device/UnionPayPlugin.h"

#include <QStringList>
#include <memory>

class TestCashier : public BaseViewController, public pf::UnionPayPluginDelegate {
    Q_OBJECT
public:
    void returnWithResult(const QString &result) override { results << result; }

    ScreenRequests requests{this};
    std::unique_ptr<PayUtil> payUtil;
    QStringList results;
};
