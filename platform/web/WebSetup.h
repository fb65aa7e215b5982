// What the web engine needs before the application object exists, in its two forms:
// - prepareWebEngine(), defined by the engine library (platform/webengine) for the binaries that link it
//   (test binaries register it as a BeforeApplication hook): the engine is there from the start;
// - prepareWebEngineModule(), which the program calls first thing: the engine is a module of its own,
//   loaded when the first web view is made, so a start that shows no page never loads it.
#pragma once

#include <QStringList>

class QWindow;

namespace pf {

// Registers the app's own URL schemes ("gallery" by default) so that a page navigating to
// "gallery:<id>" reaches the navigation decision, and shares OpenGL contexts as the engine requires.
// Running as root, Chromium refuses its sandbox; then it is switched off for this process only.
void prepareWebEngine(const QStringList &schemes = {QStringLiteral("gallery")});

// The same with the engine in the module `file` (a name without folder is looked for beside the
// program). The schemes are registered when the module loads, before the engine's first object.
void prepareWebEngineModule(const QString &file, const QStringList &schemes = {QStringLiteral("gallery")});

// Loads the engine module `file` (a name without folder is looked for beside the program) and installs
// its backends for the views made from now on. False, with a warning, when it cannot be loaded.
bool loadWebEngineModule(const QString &file);

// Starts the engine (see startWebEngine in WebBackend.h) once `window`, shown, is on the screen and the
// event loop first has nothing to do: the program's first frame never waits for it, and a page opened
// after that does not wait for the engine's own start.
void startWebEngineWhenIdle(QWindow *window);

// The schemes prepared. Pages may navigate to them, and the navigation decision sees each such
// navigation; one that the decision lets through is refused by the engine.
QStringList appSchemes();

// What both forms do before the application object: remembers the schemes, shares OpenGL contexts and
// handles the sandbox.
void prepareForWebEngine(const QStringList &schemes);

// The module's entry point: registers the schemes with the engine and answers the factory of its
// backends.
inline constexpr char kWebEngineModuleStart[] = "halvio_webengine_start";
// The module's eraser of what its pages keep (see forgetWebData in WebBackend.h).
inline constexpr char kWebEngineModuleForget[] = "halvio_webengine_forget";

} // namespace pf
