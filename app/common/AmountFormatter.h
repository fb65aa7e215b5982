// Amounts the server sent that are only shown, never sent back (a balance, a bill month's total, a
// payment log's amount), printed from their exact decimal text rather than through a float, so that
// "1234567.89" shows "1234567.89" (the float prints …88) and sums are added exactly. Where the exact value
// lies exactly halfway between two printed values, the digit single precision prints is kept ("2.675" →
// "2.67", "0.125" → "0.12"), so these amounts never differ from the float-printed ones in a tie.
//
// The format holds one "%.Nf" or "%0.Nf" conversion among literal text ("预缴费余额 ：%0.2f元"); "%%" is
// a percent sign. A text is read by its leading number, like the float reading: empty or non-numeric
// reads as 0; hexadecimal and other forms only the float reading knows are printed through it.
#pragma once

#include <QString>
#include <QStringList>

class AmountFormatter {
public:
    static QString format(const QString &format, const QString &amount);
    static QString formatSum(const QString &format, const QStringList &amounts);
};
