// The nearby tab as a person sees it: the three filter buttons along its top, each with the text it
// shows, and the map's page arrows, told apart by their pictures.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/ShownText.h"

#include <algorithm>

namespace nearbylook {

enum Filter { Radius, Community, Category };

// The shown filter button of column `filter`, left to right: the buttons inside `tab` with the filter's
// arrow, pointing down or up.
inline pf::Button *filterButton(const pf::TestDriver &driver, const pf::View *tab, Filter filter)
{
    const pf::Image down = pf::Image::named(QStringLiteral("near_arrow_down"));
    const pf::Image up = pf::Image::named(QStringLiteral("near_arrow_up"));
    std::vector<pf::Button *> buttons;
    for (pf::Button *button : showntext::shownIn<pf::Button>(driver, tab)) {
        for (pf::ImageView *arrow : button->subviewsOfType<pf::ImageView>(false)) {
            if (arrow->image() == down || arrow->image() == up) {
                buttons.push_back(button);
                break;
            }
        }
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const pf::Button *a, const pf::Button *b) { return a->frame().x() < b->frame().x(); });
    return buttons.size() == 3 ? buttons[filter] : nullptr;
}

// The text the filter button shows; a null string when there is no such button.
inline QString filterText(const pf::TestDriver &driver, const pf::View *tab, Filter filter)
{
    pf::Button *button = filterButton(driver, tab, filter);
    const auto labels = button ? button->subviewsOfType<pf::Label>(false) : std::vector<pf::Label *>();
    return labels.size() == 1 ? labels.front()->text() : QString();
}

// The map's arrow to the previous or the next page.
inline pf::Button *previousPage(const pf::TestDriver &driver, const pf::View *tab)
{
    return showntext::buttonOver(driver, tab, pf::Image::named(QStringLiteral("surrounding_left_enable")));
}
inline pf::Button *nextPage(const pf::TestDriver &driver, const pf::View *tab)
{
    return showntext::buttonOver(driver, tab, pf::Image::named(QStringLiteral("surrounding_right_enable")));
}

} // namespace nearbylook
