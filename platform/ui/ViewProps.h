// Making a view and setting its common properties in one expression:
//     auto *title = pf::add(root, new pf::Label(QRectF(35, 70, 250, 40), "账号登录"),
//                           {.textColor = brand, .font = pf::Font::boldSystemFont(24)});
// A property left out keeps the view's own value; one the view does not have is ignored. Every field has
// a default so that leaving fields out draws no warning.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <QString>
#include <optional>

namespace pf {

struct ViewProps {
    std::optional<Color> background = {};
    // A label's or text input's text colour; a button's title colour in the normal state.
    std::optional<Color> textColor = {};
    std::optional<Font> font = {};
    // A label's or text input's text alignment; a button's content alignment.
    std::optional<Qt::Alignment> alignment = {};
    // A text input's placeholder; a null text leaves it.
    QString placeholder = {};
    std::optional<qreal> cornerRadius = {};
    std::optional<qreal> borderWidth = {};
    std::optional<Color> borderColor = {};
    std::optional<int> tag = {};
    std::optional<bool> hidden = {};
    std::optional<bool> interaction = {};
};

// Sets `props` on `view` and answers it.
template <class V> V *setProps(V *view, const ViewProps &props)
{
    if (props.background)
        view->setBackgroundColor(*props.background);
    if constexpr (requires { view->setTextColor(*props.textColor); }) {
        if (props.textColor)
            view->setTextColor(*props.textColor);
    } else if constexpr (requires { view->setTitleColor(*props.textColor); }) {
        if (props.textColor)
            view->setTitleColor(*props.textColor);
    }
    if constexpr (requires { view->setFont(*props.font); }) {
        if (props.font)
            view->setFont(*props.font);
    }
    if constexpr (requires { view->setTextAlignment(*props.alignment); }) {
        if (props.alignment)
            view->setTextAlignment(*props.alignment);
    } else if constexpr (requires { view->setContentHorizontalAlignment(*props.alignment); }) {
        if (props.alignment)
            view->setContentHorizontalAlignment(*props.alignment);
    }
    if constexpr (requires { view->setPlaceholder(props.placeholder); }) {
        if (!props.placeholder.isNull())
            view->setPlaceholder(props.placeholder);
    }
    if (props.cornerRadius)
        view->setCornerRadius(*props.cornerRadius);
    if (props.borderWidth)
        view->setBorderWidth(*props.borderWidth);
    if (props.borderColor)
        view->setBorderColor(*props.borderColor);
    if (props.tag)
        view->setTag(*props.tag);
    if (props.hidden)
        view->setHidden(*props.hidden);
    if (props.interaction)
        view->setUserInteractionEnabled(*props.interaction);
    return view;
}

// Sets `props` on `view`, adds it to `parent` (which then owns it) and answers it.
template <class V> V *add(View *parent, V *view, const ViewProps &props = {})
{
    setProps(view, props);
    parent->addSubview(view);
    return view;
}

} // namespace pf
