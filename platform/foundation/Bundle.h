// The app's read-only resources folder: string tables, property lists, shipped databases and images as
// the build made them.
#pragma once

#include <QString>

namespace pf {

class Bundle {
public:
    // Marks a resources folder; the build writes it with the app's version.
    static constexpr const char *infoFileName = "Info.json";

    // The folder given with setFolder, else the one in $HALVIO_RESOURCES, else the first "bundle" folder
    // holding Info.json next to the executable or next to a folder above it (the build writes one at the
    // top of the build tree). Looked up once; empty when there is none.
    static QString folder();
    // Uses `folder` from now on; an empty text looks the folder up again.
    static void setFolder(const QString &folder);

    // The path of the file `name` (with `type` as its extension when given) in the bundle, or an empty
    // text when there is no such file.
    static QString pathForResource(const QString &name, const QString &type = {});
    // A value of Info.json; an invalid value when absent.
    static QVariant infoValue(const QString &key);
};

} // namespace pf
