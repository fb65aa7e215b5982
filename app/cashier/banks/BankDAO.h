// Reads the banks of "MobileBank.sqlite" (copied from the shipped file into the documents folder on first
// use): `BankXing` for credit cards, `BankChu` for debit cards, each by Bankid. A null value reads as the
// empty text. Failures are logged and answer none.
#pragma once

#include "app/cashier/banks/BankModel.h"
#include "platform/foundation/SqliteDatabase.h"

#include <QList>
#include <optional>

class BankDAO {
public:
    static inline const QString kFileName = QStringLiteral("MobileBank.sqlite");
    static inline const QString kXingQuery = QStringLiteral(
        "SELECT Bankid,bankName,bankCode,bankImage,bankDanRi,bankDanBi FROM BankXing  order by Bankid asc");
    static inline const QString kChuQuery = QStringLiteral(
        "SELECT Bankid,bankName,bankCode,bankImage,bankDanRi,bankDanBi FROM BankChu  order by Bankid asc");

    // The documents copy; empty when the shipped file could not be copied.
    static QString filePath();
    bool openDataBase();
    std::optional<QList<BankModel>> fetchXing();
    std::optional<QList<BankModel>> fetchChu();

    QList<BankModel> arrBankXing;
    QList<BankModel> arrBankChu;

private:
    std::optional<QList<BankModel>> fetch(const QString &sql, QList<BankModel> &last);

    pf::SqliteDatabase m_db;
};
