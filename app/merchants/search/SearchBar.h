// The search field with its "搜索" button that the search page and the results share; both the button and
// the keyboard's return key search.
#pragma once

#include <QPointF>
#include <functional>

namespace pf {
class Button;
class TextField;
class View;
} // namespace pf

struct SearchBar {
    pf::TextField *field = nullptr;
    pf::Button *button = nullptr;

    // Adds the two to `parent` with the field's top-left corner at `origin`.
    static SearchBar add(pf::View *parent, const QPointF &origin, std::function<void()> search);
};
