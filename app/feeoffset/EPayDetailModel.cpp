/*
 * Reads one offer-description entry from JSON and tests whether it has both texts to show.
 */
#include "app/feeoffset/EPayDetailModel.h"

#include "app/feeoffset/PlanMoney.h"

EPayDetailModel EPayDetailModel::initWithDictionary(const QJsonObject &dictionary)
{
    EPayDetailModel model;
    model.title = PlanMoney::sentText(dictionary.value(QStringLiteral("title")));
    model.descText = PlanMoney::sentText(dictionary.value(QStringLiteral("descText")));
    // Without the key, children stays an empty array; a value that is not an array also gives an
    // empty array.
    if (dictionary.contains(QStringLiteral("children")))
        model.children = dictionary.value(QStringLiteral("children")).toArray();
    return model;
}

bool EPayDetailModel::lacksText() const
{
    // trimmed() makes a text of only spaces count as missing; for example, a title of "  " gives
    // true.
    return title.trimmed().isEmpty() || descText.trimmed().isEmpty();
}
