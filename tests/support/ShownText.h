// Reading what a screen shows the way a person reads it: the text in a table's cell found by its row and
// column captions, the shown views of a kind inside one view and the view that shows a given picture.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace showntext {

// The text of the shown label that stands level with the caption `row` and under the caption `column`
// (both beside it in the same view); a null string when there is none.
inline QString cell(const pf::TestDriver &driver, const QString &row, const QString &column)
{
    const pf::View *rowCaption = driver.findByText(row);
    const pf::View *columnCaption = driver.findByText(column);
    if (!rowCaption || !columnCaption || rowCaption->superview() != columnCaption->superview())
        return QString();
    for (const pf::Label *label : driver.findAll<pf::Label>()) {
        if (label->superview() == rowCaption->superview() && label->frame().y() == rowCaption->frame().y() &&
            label->frame().x() == columnCaption->frame().x())
            return label->text();
    }
    return QString();
}

// The shown label level with the shown caption `caption` in the same view and nearest on its right; null
// when there is none.
inline pf::Label *beside(const pf::TestDriver &driver, const QString &caption)
{
    const pf::View *shown = driver.findByText(caption);
    pf::Label *nearest = nullptr;
    for (pf::Label *label : driver.findAll<pf::Label>()) {
        if (shown && label->superview() == shown->superview() && label->frame().y() == shown->frame().y() &&
            label->frame().x() > shown->frame().x() &&
            (!nearest || label->frame().x() < nearest->frame().x()))
            nearest = label;
    }
    return nearest;
}

// The text of the label `beside` finds; a null string when there is none.
inline QString besideText(const pf::TestDriver &driver, const QString &caption)
{
    const pf::Label *label = beside(driver, caption);
    return label ? label->text() : QString();
}

// The shown label directly inside `bar` and centred on it (a screen's title); null when there is none.
inline pf::Label *barTitleLabel(const pf::TestDriver &driver, const pf::View *bar)
{
    for (pf::Label *label : driver.findAll<pf::Label>()) {
        if (bar && label->superview() == bar && label->frame().center().x() == bar->bounds().center().x())
            return label;
    }
    return nullptr;
}

// The title a screen's title bar shows: the text of `barTitleLabel`; a null string when there is none.
inline QString barTitle(const pf::TestDriver &driver, const pf::View *bar)
{
    const pf::Label *label = barTitleLabel(driver, bar);
    return label ? label->text() : QString();
}

// The views of type T inside `inside`, shown or hidden (a map turned behind a list, a table not open), in
// tree order.
template <class T>
std::vector<T *> heldIn(const pf::TestDriver &driver, const pf::View *inside, bool shownOnly = false)
{
    std::vector<T *> found;
    for (T *view : driver.findAll<T>(shownOnly)) {
        if (view->isDescendantOf(inside))
            found.push_back(view);
    }
    return found;
}

// The shown views of type T inside `inside`, in tree order.
template <class T> std::vector<T *> shownIn(const pf::TestDriver &driver, const pf::View *inside)
{
    return heldIn<T>(driver, inside, true);
}

// The one shown view of type T inside `inside`; null when there is none or more than one.
template <class T> T *onlyShownIn(const pf::TestDriver &driver, const pf::View *inside)
{
    const std::vector<T *> found = shownIn<T>(driver, inside);
    return found.size() == 1 ? found.front() : nullptr;
}

// The first shown scroll view inside `inside` that turns whole pages; null when none does.
inline pf::ScrollView *pagesIn(const pf::TestDriver &driver, const pf::View *inside)
{
    for (pf::ScrollView *view : shownIn<pf::ScrollView>(driver, inside)) {
        if (view->isPagingEnabled())
            return view;
    }
    return nullptr;
}

// The header over the rows of the one shown table inside `inside`, when it is shown; null otherwise.
inline pf::View *tableHeader(const pf::TestDriver &driver, const pf::View *inside)
{
    const pf::TableView *table = onlyShownIn<pf::TableView>(driver, inside);
    if (!table)
        return nullptr;
    const std::vector<pf::View *> shown = shownIn<pf::View>(driver, table);
    const auto header = std::find(shown.begin(), shown.end(), table->tableHeaderView());
    return header != shown.end() ? *header : nullptr;
}

// The shown picture view inside `inside` that shows `image`; null when none does.
inline pf::ImageView *picture(const pf::TestDriver &driver, const pf::View *inside, const pf::Image &image)
{
    for (pf::ImageView *view : shownIn<pf::ImageView>(driver, inside)) {
        if (view->image() == image)
            return view;
    }
    return nullptr;
}

// The shown button inside `inside` whose background picture is `image`; null when none is.
inline pf::Button *buttonOver(const pf::TestDriver &driver, const pf::View *inside, const pf::Image &image)
{
    for (pf::Button *button : shownIn<pf::Button>(driver, inside)) {
        if (button->backgroundImageForState(pf::Control::Normal) == image)
            return button;
    }
    return nullptr;
}

} // namespace showntext
