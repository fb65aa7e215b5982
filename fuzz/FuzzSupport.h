// What every fuzz target shares: a Qt application object, a data folder of its own with the settings
// and credentials stores in it, a silent log, and the check that turns a broken promise into a finding.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Once, from LLVMFuzzerInitialize.
void start(int *argc, char ***argv);

// The target's data folder, in the temporary folder.
QString folder();

// The fuzzer's input as bytes.
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Writes `contents` to `path`, replacing what was there.
void writeFile(const QString &path, const QByteArray &contents);

// Stops the run with `what` on standard error when `condition` does not hold.
void require(bool condition, const char *what);

} // namespace fuzzsupport
