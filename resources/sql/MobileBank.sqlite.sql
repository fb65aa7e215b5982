-- Banks for direct card payment: BankXing for credit cards, BankChu for debit cards, read by Bankid.
CREATE TABLE BankXing (
    Bankid INTEGER PRIMARY KEY,
    bankName TEXT,
    bankCode TEXT,
    bankImage TEXT,
    bankDanRi TEXT,
    bankDanBi TEXT
);
CREATE TABLE BankChu (
    Bankid INTEGER PRIMARY KEY,
    bankName TEXT,
    bankCode TEXT,
    bankImage TEXT,
    bankDanRi TEXT,
    bankDanBi TEXT
);
