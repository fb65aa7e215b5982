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
-- Every value is text, the ids included; the codes are the ones the payment gateway takes as bank_type.
INSERT INTO BankXing (Bankid, bankName, bankCode, bankImage, bankDanRi, bankDanBi) VALUES
    ('1', '中国银行', 'BOC', 'bank_zhonguo', '1000元', '1000元'),
    ('2', '工商银行', 'ICBC', 'bank_gongshang', '20000元', '5000元'),
    ('3', '建设银行', 'CCB', 'bank_jianshe', '10000元', '10000元'),
    ('4', '农业银行', 'ABC', 'bank_nongye', '20000元', '20000元'),
    ('5', '光大银行', 'CEB', 'bank_guangda', '20000元', '20000元'),
    ('6', '广发银行', 'GDB', 'bank_guangfa', '10000元', '10000元'),
    ('7', '招商银行', 'CMB', 'bank_zhaoshang', '20000元', '20000元'),
    ('8', '中信银行', 'CITIC', 'bank_zhonxing', '20000元', '20000元'),
    ('9', '民生银行', 'CMBC', 'bank_minsheng', '20000元', '20000元'),
    ('10', '兴业银行', 'CIB', 'bank_xingye', '10000元', '10000元'),
    ('11', '平安银行', 'PAB', 'bank_pingan', '20000元', '20000元'),
    ('12', '包商银行', 'BSB', 'bank_baoshang', '20000元', '20000元'),
    ('13', '宁波银行', 'NBCB', 'bank_ninbo', '3000元', '3000元'),
    ('14', '上海银行', 'BOS', 'bank_shanghai', '20000元', '20000元');
INSERT INTO BankChu (Bankid, bankName, bankCode, bankImage, bankDanRi, bankDanBi) VALUES
    ('1', '中国银行', 'BOC', 'bank_zhonguo', '1000元', '1000元'),
    ('2', '工商银行', 'ICBC', 'bank_gongshang', '1000元', '1000元'),
    ('3', '建设银行', 'CCB', 'bank_jianshe', '10000元', '10000元'),
    ('4', '农业银行', 'ABC', 'bank_nongye', '20000元', '20000元'),
    ('5', '光大银行', 'CEB', 'bank_guangda', '20000元', '20000元'),
    ('6', '广发银行', 'GDB', 'bank_guangfa', '10000元', '10000元'),
    ('7', '招商银行', 'CMB', 'bank_zhaoshang', '5000元', '5000元'),
    ('8', '中信银行', 'CITIC', 'bank_zhonxing', '20000元', '20000元'),
    ('9', '民生银行', 'CMBC', 'bank_minsheng', '5000元', '1000元'),
    ('10', '华润银行', 'CRB', 'bank_huarun', '20000元', '20000元'),
    ('11', '兴业银行', 'CIB', 'bank_xingye', '5000元', '5000元'),
    ('12', '平安银行', 'PAB', 'bank_pingan', '20000元', '20000元'),
    ('13', '重庆银行', 'CQCB', 'bank_chongqing', '20000元', '1000元'),
    ('14', '包商银行', 'BSB', 'bank_baoshang', '20000元', '20000元'),
    ('15', '浦发银行', 'SPDB', 'bank_pufa', '20000元', '20000元');
