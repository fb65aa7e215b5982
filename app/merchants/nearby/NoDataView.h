// The empty state of a list: the "message_bg.png" picture centred at the top with "没有任何数据" under it.
// Its owner shows and hides it.
#pragma once

#include "platform/ui/View.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

class NoDataView : public pf::View {
    Q_OBJECT
public:
    explicit NoDataView(const QRectF &frame);

    pf::ImageView *icon() const { return m_icon; }
    pf::Label *title() const { return m_title; }

private:
    pf::ImageView *m_icon = nullptr;
    pf::Label *m_title = nullptr;
};
