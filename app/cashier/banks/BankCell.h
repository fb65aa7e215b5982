// A bank of the bank limits list: the logo, the name and the limits of the debit and the credit card, each
// on one line or two. The host sets everything else first and the name last, which fills the row.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

class BankCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("BankCell");

    BankCell();

    QString strBankChu;
    QString strBankXing;
    QString strLogo;
    QString strBankChuDan;
    QString strBankXingDan;
    bool isHaveTwoChu = false;
    bool isHaveTwoXing = false;

    QString strBankName() const { return m_strBankName; }
    void setStrBankName(const QString &name);

    pf::Label *lblName() const { return m_lblName; }
    pf::Label *lblBankChu() const { return m_lblBankChu; }
    pf::Label *lblBankChuDan() const { return m_lblBankChuDan; }
    pf::Label *lblBankXing() const { return m_lblBankXing; }
    pf::Label *lblBankXingDan() const { return m_lblBankXingDan; }
    pf::ImageView *imageLogo() const { return m_imageLogo; }

private:
    QString m_strBankName;
    pf::Label *m_lblName = nullptr;
    pf::Label *m_lblBankChu = nullptr;
    pf::Label *m_lblBankChuDan = nullptr;
    pf::Label *m_lblBankXing = nullptr;
    pf::Label *m_lblBankXingDan = nullptr;
    pf::ImageView *m_imageLogo = nullptr;
};
