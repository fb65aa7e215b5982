// The words a screen leaves where its content was due when the load that brings it failed, as a button
// across the screen's width: "加载失败，点击重新加载". It starts hidden and the screen shows it after the
// failure; a tap hides it before it asks again, so a second tap finds nothing to ask with while the first
// one's request is out, and a failure of that request shows it again.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace pf {
class Button;
class View;
} // namespace pf

class ReloadButton {
public:
    static inline const QString kText = QStringLiteral("加载失败，点击重新加载");
    static constexpr qreal kHeight = 44;
    // How far below the top of the content's place the words stand.
    static constexpr qreal kDrop = 100;

    // Adds the hidden button to `parent`, kDrop points below `contentTop` (in `parent`), as wide as the
    // screen; its tap runs `reload`.
    static pf::Button *add(pf::View *parent, qreal contentTop, std::function<void()> reload);
};
