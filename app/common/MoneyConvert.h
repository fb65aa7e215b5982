// An amount in yuan written in Chinese capital numerals, every position spelled out:
// 1234.56 → 壹仟贰佰叁拾肆圆伍角陆分.
#pragma once

#include <QString>
#include <QVariant>

class MoneyConvert {
public:
    // `amount` is a number or a text holding one.
    static QString convertToCapitalMoney(const QVariant &amount);
};
