// A row of two halves in 15-point text: a classification on the left, an amount on the right.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class ENextCell : public pf::TableViewCell {
    Q_OBJECT
public:
    explicit ENextCell(const QString &reuseIdentifier = QString());

    QPointer<pf::Label> classificationLabel;
    QPointer<pf::Label> moneyLabel;
};
