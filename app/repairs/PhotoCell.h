// One row of a form's photo table: four slots side by side, each a photo or, in the last row, the camera
// slot after the photos, with the slots after it hidden. A tap on a photo asks the delegate to open it,
// a tap on the camera slot to add one.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"

#include <array>

namespace pf {
class Button;
} // namespace pf

class PhotoCellDelegat {
public:
    virtual ~PhotoCellDelegat() = default;
    virtual void openAlbum() = 0;
    virtual void openIndex(int index) = 0;
};

class PhotoCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("PhotoCell");
    static constexpr double kRowHeight = 70;

    PhotoCell();

    void setImg(int slot, const QImage &image); // slot 1 to 4; a null image leaves the slot without one
    void setIsLast(bool isLast) { m_isLast = isLast; }
    void setIndexPathRow(int row) { m_row = row; }
    void setDelegate(PhotoCellDelegat *delegate) { m_delegate = delegate; }
    // Applies the configuration; call it after the images and `isLast` are set.
    void setILastNum(int number);

    pf::Button *btnPhoto(int slot) const { return m_buttons.at(slot - 1); }
    bool isHavePhoto(int slot) const { return m_have.at(slot - 1); }
    bool isLast() const { return m_isLast; }
    int iLastNum() const { return m_lastNum; }

private:
    void slotTapped(int slot);

    std::array<pf::Button *, 4> m_buttons{};
    std::array<QImage, 4> m_images{};
    std::array<bool, 4> m_have{};
    bool m_isLast = false;
    int m_lastNum = 0;
    int m_row = 0;
    PhotoCellDelegat *m_delegate = nullptr;
};
