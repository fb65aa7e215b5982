// A table row with a gray name at the left, a dark value aligned right and a purple hairline at the
// bottom.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace pf {
class Label;
}

class SelectCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 44;

    explicit SelectCell(Style style = Style::Default, const QString &reuseIdentifier = {});

    pf::Label *lblName = nullptr;
    pf::Label *lblContent = nullptr;
    pf::Label *lblLine = nullptr;
};
