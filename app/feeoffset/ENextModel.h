// A holder of one list, empty when made.
#pragma once

#include <QVariantList>

class ENextModel {
public:
    QVariantList array;
};
