// A row of up to four photo thumbnails, 60 × 60 at x 0, 73, 146 and 219, each a tap area that hands its
// photo's address to the delegate. The owner sets the thumbnails' views and addresses and whether the
// row is its table's last, then lays the row out with `setILastNum`. A row laid out again shows only its
// new thumbnails.
#pragma once

#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <array>

namespace pf {
class Button;
class ImageView;
} // namespace pf

class PicCellDelegat {
public:
    virtual ~PicCellDelegat() = default;
    virtual void openIndex(const QString &address) = 0;
};

class PicCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("PicCell");
    static constexpr int kSlots = 4;
    static constexpr qreal kThumbnail = 60;

    PicCell();

    // Slot k from 0: its view (the cell takes it when laid out) and its photo's address.
    void setImageView(int slot, pf::ImageView *view);
    void setStrImage(int slot, const QString &address);
    void setIsLast(bool last) { isLast = last; }
    void setDelegate(PicCellDelegat *delegate) { m_delegate = delegate; }
    // Lays the row out with `n` photos: a last row shows its first n slots (n from 1 to 4; any other n
    // leaves the slots as they were), any other row all four.
    void setILastNum(int n);
    // A tap on slot k from 0: its address to the delegate when the slot holds a photo.
    void didPressedOpen(int slot);

    bool isLast = false;
    int iLastNum = 0;
    bool isHavePhoto(int slot) const { return m_have.at(slot); }
    QString strImg(int slot) const { return m_tapAddress.at(slot); }
    pf::Button *btnPhoto(int slot) const { return m_buttons.at(slot); }
    // The thumbnails the row shows now.
    QList<pf::ImageView *> thumbnails() const;

private:
    void showSlots(int count);

    PicCellDelegat *m_delegate = nullptr;
    std::array<pf::Button *, kSlots> m_buttons{};
    std::array<bool, kSlots> m_have{};
    std::array<QString, kSlots> m_tapAddress;
    std::array<QString, kSlots> m_addresses;
    std::array<QPointer<pf::ImageView>, kSlots> m_given;
    std::array<QPointer<pf::ImageView>, kSlots> m_shown;
};
