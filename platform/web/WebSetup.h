// What the web engine needs before the application object exists. The app's main calls
// prepareWebEngine() first thing; test binaries register it as a BeforeApplication hook.
#pragma once

#include <QStringList>

namespace pf {

// Registers the app's own URL schemes ("gallery" by default) so that a page navigating to
// "gallery:<id>" reaches the navigation decision, and shares OpenGL contexts as the engine requires.
// Running as root, Chromium refuses its sandbox; then it is switched off for this process only.
void prepareWebEngine(const QStringList &schemes = {QStringLiteral("gallery")});

// The schemes prepareWebEngine registered. Pages may navigate to them, and the navigation decision
// sees each such navigation; one that the decision lets through is refused by the engine.
QStringList appSchemes();

} // namespace pf
