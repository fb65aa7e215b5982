// A merchant and one of its pending card transactions, carried together from a scanned payment code to
// the pay screen.
#pragma once

#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/TransInfoData.h"

#include <QMetaType>
#include <memory>

struct TransInfo {
    BusInfo busInfo;
    TransInfoData transInfoData;

    static TransInfo initWithBusInfo(BusInfo busInfo, TransInfoData transInfoData)
    {
        return {std::move(busInfo), std::move(transInfoData)};
    }
};

Q_DECLARE_METATYPE(std::shared_ptr<TransInfo>)
