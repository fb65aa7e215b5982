// The engine as a module the program loads when its first web view is made. It holds only the engine
// side (platform/webengine) and asks nothing of the program, which knows it by its entry point alone.
#include "platform/web/WebSetup.h"
#include "platform/webengine/AppProfile.h"
#include "platform/webengine/QtWebBackend.h"

#include <string_view>

static_assert(std::string_view(pf::kWebEngineModuleStart) == "halvio_webengine_start");
static_assert(std::string_view(pf::kWebEngineModuleForget) == "halvio_webengine_forget");

extern "C" Q_DECL_EXPORT pf::WebBackendFactory halvio_webengine_start(const QStringList &schemes)
{
    pf::QtWebBackend::registerSchemes(schemes);
    return &pf::QtWebBackend::create;
}

extern "C" Q_DECL_EXPORT void halvio_webengine_forget()
{
    pf::AppProfile::forgetResident();
}
