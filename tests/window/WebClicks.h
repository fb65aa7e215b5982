// Clicks on a web page's elements as the resident's pointer makes them: at the element's centre, through
// the engine's own widget in the window, so that the page's styles decide what the click hits.
#pragma once

#include "platform/web/WebView.h"

#include <QPoint>
#include <QTest>
#include <QWebEngineView>
#include <optional>

namespace windowtest {

// The centre of the first element `selector` finds on `web`'s page, scrolled into view first; none when
// the page has no such element.
inline std::optional<QPoint> elementCentre(pf::WebView *web, const QString &selector)
{
    const QStringList xy =
        web->evaluateJavaScriptAndWait(
               QStringLiteral("(function(){var e=document.querySelector('%1');if(!e)return '';"
                              "e.scrollIntoView({block:'nearest'});var r=e.getBoundingClientRect();"
                              "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()")
                   .arg(selector))
            .value_or(QString())
            .split(QLatin1Char(','));
    if (xy.size() != 2)
        return std::nullopt;
    return QPoint(xy.at(0).toInt(), xy.at(1).toInt());
}

// Clicks `web`'s page at `point` (in the page's pixels); false when the page has no widget to click.
inline bool clickAt(pf::WebView *web, const QPoint &point)
{
    QWidget *target = web->nativeView() ? web->nativeView()->focusProxy() : nullptr;
    if (!target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    return true;
}

// Clicks the element `selector` finds, `times` times at once (2: a quick double click, the second click
// before the first one's page).
inline bool clickElement(pf::WebView *web, const QString &selector, int times = 1)
{
    const std::optional<QPoint> centre = elementCentre(web, selector);
    for (int click = 0; centre && click < times; ++click) {
        if (!clickAt(web, *centre))
            return false;
    }
    return centre.has_value();
}

} // namespace windowtest
