// One entry of the offer description of the fee-offset hub: its title, its description and, for the plan
// entry, the entries below it.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class EPayDetailModel {
public:
    QString title;
    QString descText;
    QJsonArray children;

    // `children` is set only when the dictionary has that key.
    static EPayDetailModel initWithDictionary(const QJsonObject &dictionary);
    // Whether the title or the description is empty text, only blanks, null or missing.
    bool lacksText() const;
};
