// Told when a month row's unfold button is pressed; the button's tag is the month's index.
#pragma once

namespace pf {
class Button;
} // namespace pf

class FileItemTableCellDelegate {
public:
    virtual ~FileItemTableCellDelegate() = default;
    virtual void detailButttonPressed(pf::Button *sender) = 0;
};
