/*
 * Both fetches run one shared read: it opens the database, prepares the query, collects the rows
 * and closes the database again. It returns the rows and keeps a copy in the matching list.
 */
#include "app/cashier/banks/BankDAO.h"

#include "app/common/ShippedDatabase.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

QString BankDAO::filePath()
{
    return pf::Files::shippedFileInDocuments(kFileName);
}

bool BankDAO::openDataBase()
{
    return ShippedDatabase::open(m_db, kFileName);
}

std::optional<QList<BankModel>> BankDAO::fetch(const QString &sql, QList<BankModel> &last)
{
    // Cleared first, so a failed read leaves that list empty rather than holding the last result.
    last.clear();
    openDataBase();
    QString error;
    pf::SqliteStatement statement = m_db.prepare(sql, &error);
    if (!statement.isValid()) {
        pf::log("Error: failed to prepare statement with message:get testValue. %@", error);
        m_db.close();
        return std::nullopt;
    }
    const auto text = [&statement](int column) {
        const QString value = statement.textColumn(column);
        return value.isNull() ? QStringLiteral("") : value;
    };
    QList<BankModel> rows;
    while (statement.step(&error) == pf::SqliteStatement::Row)
        rows.append({text(0), text(1), text(2), text(3), text(4), text(5)});
    statement.finalize();
    m_db.close();
    last = rows;
    return rows;
}

std::optional<QList<BankModel>> BankDAO::fetchXing()
{
    return fetch(kXingQuery, arrBankXing);
}

std::optional<QList<BankModel>> BankDAO::fetchChu()
{
    return fetch(kChuQuery, arrBankChu);
}
