// Draws the named images of the image list into a folder, at 1x and 2x ("name.png", "name@2x.png").
// A name already ending in "@2x" is drawn at 2x only. Usage: halvio_imagegen <images.json> <folder>
#include "resources/imagegen/ImageEntry.h"
#include "resources/imagegen/ImagePainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>

namespace {

// Prints the message after the tool's name to standard error and hands back exit status 1, so
// callers can return it directly.
int failWith(const QString &message)
{
    std::fprintf(stderr, "halvio_imagegen: %s\n", qPrintable(message));
    return 1;
}

bool save(const QImage &image, const QString &path, const QByteArray &format)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. If encoding
    // fails, commit is never reached and any earlier file at that path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImage stored = image;
    if (format == "jpg") {
        // JPEG has no transparency: corners go white rather than black.
        stored = QImage(image.size(), QImage::Format_RGB32);
        stored.fill(Qt::white);
        QPainter(&stored).drawImage(0, 0, image);
    }
    return stored.save(&file, format.constData()) && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QGuiApplication start without a display; a platform the caller
    // already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return failWith(QStringLiteral("usage: halvio_imagegen <images.json> <output folder>"));

    QFile list(arguments.at(1));
    if (!list.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read ") + arguments.at(1));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(list.readAll(), &parseError);
    if (!document.isObject())
        return failWith(arguments.at(1) + QStringLiteral(": ") + parseError.errorString());

    const QDir output(arguments.at(2));
    // mkpath also succeeds when the folder already exists, so a rerun writes into the same folder.
    if (!QDir().mkpath(output.path()))
        return failWith(QStringLiteral("cannot create ") + output.path());

    const QJsonObject images = document.object();
    // Entries are drawn in the object's key order. The first bad entry or failed write stops the
    // run with status 1, and files already written stay in place.
    for (auto it = images.begin(); it != images.end(); ++it) {
        QString error;
        const auto spec = ImageEntry::fromJson(it.key(), it.value().toObject(), &error);
        if (!spec)
            return failWith(error);
        QString base = it.key();
        QByteArray format = "png";
        QString extension = QStringLiteral("png");
        if (const QString suffix = base.section(u'.', -1).toLower();
            base.contains(u'.') && (suffix == u"png" || suffix == u"jpg" || suffix == u"jpeg")) {
            // A ".jpeg" picture is a JPEG under that name.
            format = suffix == u"png" ? "png" : "jpg";
            extension = suffix;
            base = base.section(u'.', 0, -2);
        }
        if (base.isEmpty() || base.contains(u'/'))
            return failWith(it.key() + QStringLiteral(": not a file name"));
        const bool onlyDouble = base.endsWith(QStringLiteral("@2x"));
        if (onlyDouble)
            base.chop(3);
        for (const int scale : {1, 2}) {
            if (onlyDouble && scale == 1)
                continue;
            const QString file =
                base + (scale == 2 ? QStringLiteral("@2x.") : QStringLiteral(".")) + extension;
            if (!save(ImagePainter::paint(*spec, scale), output.filePath(file), format))
                return failWith(QStringLiteral("cannot write ") + output.filePath(file));
        }
    }
    return 0;
}
