// Clicks on a web page's elements as the resident's pointer makes them: at the element's centre, through
// the engine's own widget in the window, so that the page's styles decide what the click hits. Like every
// tap of the window tests, a click waits until nothing of the app lies over the element (a HUD, an alert,
// a screen sliding in or out) and fails, saying what did, when something stays.
#pragma once

#include "platform/ui/TestDriver.h"
#include "platform/web/WebView.h"
#include "tests/support/ClearTap.h"
#include "tests/support/TestSupport.h"

#include <QPoint>
#include <QPointer>
#include <QTest>
#include <QWebEngineView>
#include <functional>
#include <optional>

namespace windowtest {

// The centre of the first element `selector` finds on `web`'s page (in the page's pixels), scrolled into
// view first; none when the page has no such element.
inline std::optional<QPoint> elementCentre(pf::WebView *web, const QString &selector)
{
    const QStringList xy =
        web->evaluateJavaScriptAndWait(
               QStringLiteral("(function(){var e=document.querySelector('%1');if(!e)return '';"
                              "e.scrollIntoView({block:'nearest'});var r=e.getBoundingClientRect();"
                              "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()")
                   .arg(selector),
               testsupport::timeLeftMs(testsupport::kEngineWaitMs))
            .value_or(QString())
            .split(QLatin1Char(','));
    if (xy.size() != 2)
        return std::nullopt;
    return QPoint(xy.at(0).toInt(), xy.at(1).toInt());
}

// Where `point` of the page (in its pixels) lies in `web` (in its points); none without the engine's
// widget.
inline std::optional<QPointF> pointInView(pf::WebView *web, const QPoint &point)
{
    const QWebEngineView *native = web->nativeView();
    if (!native || native->width() <= 0 || native->height() <= 0)
        return std::nullopt;
    const QSizeF size = web->bounds().size();
    return QPointF(point.x() * size.width() / native->width(), point.y() * size.height() / native->height());
}

// The engine's widget that takes `web`'s pointer input; none without it.
inline QWidget *inputWidget(pf::WebView *web)
{
    return web->nativeView() ? web->nativeView()->focusProxy() : nullptr;
}

// Waits, as a resident waits for a page to appear before pressing on it, until the page has drawn
// frames since it was asked: the engine drops a click on a page that has not drawn its first frame yet,
// though the page may have loaded and say it is visible before. Animation frames run only while the page
// is shown. False, the test failing with why, when it never draws.
inline bool pageDrawn(pf::WebView *web, const QString &what)
{
    const QPointer<pf::WebView> page(web);
    const std::optional<QString> asked = page->evaluateJavaScriptAndWait(
        QStringLiteral("window.__drawnForTest=false;requestAnimationFrame(function(){"
                       "requestAnimationFrame(function(){window.__drawnForTest=true;});});'asked'"),
        testsupport::timeLeftMs(testsupport::kEngineWaitMs));
    const bool drawn =
        asked && testsupport::waitFor(
                     [&] {
                         return !page || page->evaluateJavaScriptAndWait(
                                             QStringLiteral("String(window.__drawnForTest)"),
                                             testsupport::timeLeftMs(testsupport::kEngineWaitMs)) ==
                                             QStringLiteral("true");
                     },
                     testsupport::kEngineWaitMs);
    if (!drawn || !page) {
        ADD_FAILURE() << "cannot click " << what.toStdString() << ": the page never draws";
        return false;
    }
    return true;
}

// Clicks `web`'s page at `point` (in the page's pixels); false when the page has no widget to click.
inline bool clickAt(pf::WebView *web, const QPoint &point)
{
    QWidget *target = inputWidget(web);
    if (!target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    return true;
}

// Clicks the element `selector` finds on `web`'s page, `times` times at once (2: a quick double click,
// the second click before the first one's page), once nothing of `driver`'s window covers it and the page
// has drawn (`pageDrawn`), calling `tick` (which runs the clock) between looks. False, the test failing
// with why, when the page has no such element, something stays over it or the page never draws.
inline bool clickElement(const pf::TestDriver &driver, const std::function<void()> &tick, pf::WebView *web,
                         const QString &selector, int times = 1)
{
    const QPointer<pf::WebView> page(web);
    const std::optional<QPoint> centre = page ? elementCentre(page, selector) : std::nullopt;
    const std::optional<QPointF> inView = page && centre ? pointInView(page, *centre) : std::nullopt;
    if (!inView) {
        ADD_FAILURE() << "cannot click " << selector.toStdString() << ": not on the page";
        return false;
    }
    if (!testsupport::waitUntilClear(
            driver, tick, [&]() -> pf::View * { return page.data(); }, selector, *inView))
        return false;
    if (!pageDrawn(page, selector))
        return false;
    // That wait ran the event loop: whatever came meanwhile must have left the page clear.
    if (!testsupport::waitUntilClear(
            driver, tick, [&]() -> pf::View * { return page.data(); }, selector, *inView))
        return false;
    for (int click = 0; click < times; ++click) {
        if (!clickAt(page, *centre))
            return false;
    }
    return true;
}

} // namespace windowtest
