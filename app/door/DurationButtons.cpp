/*
 * Lays out one toggle button for each GrantDuration title in a row, with the first one selected.
 * select then marks one of them by its tag. The tapped callback receives the button's index, and
 * select needs that index as firstTag + index.
 */
#include "app/door/DurationButtons.h"

#include "app/common/AppStyle.h"
#include "app/door/GrantDuration.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewProps.h"

namespace DurationButtons {

QList<QPointer<pf::Button>> add(pf::View *parent, qreal y, int firstTag,
                                std::function<void(int index)> tapped)
{
    QList<QPointer<pf::Button>> buttons;
    for (int index = 0; index < GrantDuration::kTitles.size(); ++index) {
        // Buttons are 45 wide at a 55-point pitch, so index 3 sits at x = 26 + 165 = 191.
        auto *button = pf::add(
            parent, new pf::Button(QRectF(26 + 55 * index, y, 45, 45)),
            {.textColor = AppColor::brand(), .font = pf::Font::systemFont(15), .tag = firstTag + index});
        button->setTitle(GrantDuration::kTitles.at(index));
        button->setTitleColor(pf::Color::whiteColor(), pf::Control::Selected);
        button->setBackgroundImage(pf::Image::named(QStringLiteral("entrance_time_btn_normal.png")));
        button->setBackgroundImage(pf::Image::named(QStringLiteral("entrance_time_btn_select.png")),
                                   pf::Control::Selected);
        button->setSelected(index == 0);
        button->addTarget(pf::Control::TouchUpInside, [tapped, index](pf::Control *) { tapped(index); });
        buttons.append(button);
    }
    return buttons;
}

void select(const QList<QPointer<pf::Button>> &buttons, int tag)
{
    for (const QPointer<pf::Button> &button : buttons) {
        // Buttons that have been destroyed are skipped, since the list holds QPointers.
        if (button)
            button->setSelected(button->tag() == tag);
    }
}

} // namespace DurationButtons
