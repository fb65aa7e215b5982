// A bank row of the bank chooser, 65 points high: the row background, the logo, the name with its card
// kind and the limits per payment and per day. The host sets the background and the card kind, then the
// bank, which fills the row.
#pragma once

#include "app/cashier/banks/BankModel.h"
#include "platform/ui/TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

class MobileBankCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("MobileBankCell");
    static constexpr qreal kRowHeight = 65;

    MobileBankCell();

    void setIsXing(bool isXing) { m_isXing = isXing; }
    void setImgBg(const QString &image) { m_imgBg = image; }
    QString imgBg() const { return m_imgBg; }
    const BankModel &bankModel() const { return m_bankModel; }
    void setBankModel(const BankModel &bank);

    pf::ImageView *imageBg() const { return m_imageBg; }
    pf::ImageView *imageLogo() const { return m_imageLogo; }
    pf::Label *lblName() const { return m_lblName; }
    pf::Label *lblDanBi() const { return m_lblDanBi; }
    pf::Label *lblDanRi() const { return m_lblDanRi; }

private:
    bool m_isXing = false;
    QString m_imgBg;
    BankModel m_bankModel;
    pf::ImageView *m_imageBg = nullptr;
    pf::ImageView *m_imageLogo = nullptr;
    pf::Label *m_lblName = nullptr;
    pf::Label *m_lblDanBi = nullptr;
    pf::Label *m_lblDanRi = nullptr;
};
