// The building or room picker of the payment-address forms: the rows under one key of a reply, shown by
// name.
#pragma once

#include "app/account/SkyvaneBuildingModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class ColorPopupView;
class ColorPopupViewDelegate;

namespace pf {
class ViewController;
}

class SkyvanePicker {
public:
    // Fills `rows` with the records under `key` of `data` and shows their names in a picker titled
    // `title` and tagged `tag` over `screen`, answering `delegate`.
    static ColorPopupView *show(const QJsonObject &data, const QString &key, const QString &title, int tag,
                                QList<SkyvaneBuildingModel> &rows, ColorPopupViewDelegate *delegate,
                                pf::ViewController *screen);
};
