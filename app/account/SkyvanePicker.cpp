/*
 * Rebuilds the caller's row list from one reply key and shows a popup of the names in the same
 * order, so a picked index is the same position in rows.
 */
#include "app/account/SkyvanePicker.h"

#include "app/views/ColorPopupView.h"

#include <QJsonArray>
#include <QStringList>

ColorPopupView *SkyvanePicker::show(const QJsonObject &data, const QString &key, const QString &title,
                                    int tag, QList<SkyvaneBuildingModel> &rows,
                                    ColorPopupViewDelegate *delegate, pf::ViewController *screen)
{
    // Cleared first so rows and names line up one to one; a missing key or a value that is not an
    // array gives an empty list and an empty popup.
    rows.clear();
    QStringList names;
    for (const QJsonValue &row : data.value(key).toArray()) {
        rows.append(recordWithDataDict<SkyvaneBuildingModel>(row.toObject()));
        names.append(rows.last().name);
    }
    auto *popup = new ColorPopupView(title, names);
    popup->setDelegate(delegate);
    popup->setTag(tag);
    popup->show(screen);
    return popup;
}
