/*
 * Opens the library on the first symbol lookup and keeps its handle under a mutex for isOpen and
 * later lookups.
 */
#include "platform/foundation/LazyLibrary.h"

#include "platform/foundation/Log.h"

#include <dlfcn.h>

namespace pf {

bool LazyLibrary::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_handle != nullptr;
}

void *LazyLibrary::symbol(const char *name)
{
    // A failed dlopen is never retried: m_handle stays null, and each later call answers null
    // without logging again.
    std::call_once(m_opening, [this] {
        void *handle = dlopen(m_file.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            log("the library %@ cannot be opened: %@", QString::fromUtf8(m_file),
                QString::fromUtf8(dlerror()));
        std::lock_guard lock(m_mutex);
        m_handle = handle;
    });
    std::lock_guard lock(m_mutex);
    if (!m_handle)
        return nullptr;
    void *found = dlsym(m_handle, name);
    if (!found)
        log("the library %@ has no function %@", QString::fromUtf8(m_file), QString::fromUtf8(name));
    return found;
}

} // namespace pf
