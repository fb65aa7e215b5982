// The region line of an address entry: the "name" of each dictionary in its "regions" list, run
// together in list order without a separator.
#pragma once

#include <QJsonObject>
#include <QString>

QString regionNames(const QJsonObject &entry);
