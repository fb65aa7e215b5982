// The nearby tab and the merchant search as a person sees them: the three filter buttons along the tab's
// top, each with the text it shows, the map's page arrows, told apart by their pictures, and the map with
// its merchants' pins.
#pragma once

#include "app/merchants/nearby/UserAnnotationGuide.h"
#include "platform/device/MapView.h"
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

// The switch between the list and the map inside `screen`: the shown button that reads "地图" or "列表".
inline pf::Button *mapSwitch(const pf::TestDriver &driver, const pf::View *screen)
{
    for (pf::Button *button : showntext::shownIn<pf::Button>(driver, screen)) {
        if (button->shownText() == u"地图" || button->shownText() == u"列表")
            return button;
    }
    return nullptr;
}

// The one map inside `screen`, shown or turned behind the list; null when there is none or more than one.
inline pf::MapView *mapIn(const pf::TestDriver &driver, const pf::View *screen)
{
    const std::vector<pf::MapView *> maps = showntext::heldIn<pf::MapView>(driver, screen);
    return maps.size() == 1 ? maps.front() : nullptr;
}

// The merchants' pins on the map inside `screen` (the community's pin left out), in the map's order.
inline std::vector<UserAnnotationGuide *> merchantPins(const pf::TestDriver &driver, const pf::View *screen)
{
    std::vector<UserAnnotationGuide *> pins;
    if (pf::MapView *map = mapIn(driver, screen)) {
        for (const auto &annotation : map->annotations()) {
            if (auto *pin = dynamic_cast<UserAnnotationGuide *>(annotation.get()))
                pins.push_back(pin);
        }
    }
    return pins;
}

// The view the map inside `screen` draws for the merchant pin tagged `tag`; null when there is none.
inline pf::AnnotationView *pinView(const pf::TestDriver &driver, const pf::View *screen, int tag)
{
    for (UserAnnotationGuide *pin : merchantPins(driver, screen)) {
        if (pin->tag() == tag)
            return mapIn(driver, screen)->viewForAnnotation(pin);
    }
    return nullptr;
}

} // namespace nearbylook
