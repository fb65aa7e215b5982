// What the nearby filter menu reports: a chosen radius row, category row, or community row with its
// district; and, optionally, that it closed itself from its dimmed background.
#pragma once

#include <QJsonObject>
#include <QString>

class MenuTableDelegate {
public:
    virtual ~MenuTableDelegate() = default;
    virtual void didSelectRadius(const QJsonObject &radius) = 0;
    virtual void didSelectCategory(const QJsonObject &category) = 0;
    virtual void didSelectCommunity(const QJsonObject &community, const QString &district) = 0;
    virtual void didHide() {}
};
