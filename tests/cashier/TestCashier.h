// A cashier screen reduced to what the bridge needs: it forwards the tag-100 reply to its bridge and
// records the plug-in's answers.
#pragma once

#include "app/cashier/unionpay/PayUtil.h"
#include "app/shell/BaseViewController.h"
#include "platform/device/UnionPayPlugin.h"

#include <QStringList>
#include <memory>

class TestCashier : public BaseViewController, public pf::UnionPayPluginDelegate {
    Q_OBJECT
public:
    void reponseDatas(const QJsonObject &data, int tag) override
    {
        if (tag == PayUtil::kRequestTag && payUtil)
            payUtil->toPay(data);
    }
    void returnWithResult(const QString &result) override { results << result; }

    std::unique_ptr<PayUtil> payUtil;
    QStringList results;
};
