// A shared library opened the first time one of its functions is asked for, and kept open for the rest of
// the run: a library only some screens need costs the start nothing.
#pragma once

#include <QByteArray>
#include <mutex>

namespace pf {

class LazyLibrary {
public:
    // `file`: the library's file name or path, as the dynamic loader takes it.
    explicit LazyLibrary(QByteArray file) : m_file(std::move(file)) {}
    LazyLibrary(const LazyLibrary &) = delete;
    LazyLibrary &operator=(const LazyLibrary &) = delete;

    // The function `name` of the library, opening it first; null (and one log line) when the library
    // cannot be opened or has no such function.
    template <class Function> Function *function(const char *name)
    {
        return reinterpret_cast<Function *>(symbol(name));
    }
    // Whether the library has been opened.
    bool isOpen() const;

private:
    void *symbol(const char *name);

    QByteArray m_file;
    mutable std::mutex m_mutex;
    std::once_flag m_opening;
    void *m_handle = nullptr;
};

} // namespace pf
