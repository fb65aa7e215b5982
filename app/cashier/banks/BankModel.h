// One bank of the shipped bank file: six texts, each the column of the same meaning.
#pragma once

#include <QString>

struct BankModel {
    QString strBankid;
    QString strBankName;
    QString strBankCode; // sent to the Tenpay gateway as "bank_type"
    QString strBankImage;
    QString strBankDanRi; // limit per day
    QString strBankDanBi; // limit per payment
};
