/*
 * Keeps the pictures and their file paths in step, index for index. add appends to both only after
 * the file is written. removeAt and clear delete the files before dropping the entries. The
 * destructor calls clear, so the files go with the list.
 */
#include "app/repairs/PhotoList.h"

#include "platform/device/ImageOps.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

#include <QSaveFile>

PhotoList::~PhotoList()
{
    clear();
}

bool PhotoList::add(const QImage &picked)
{
    // A zero width is refused here, before the scaling divides by it.
    if (picked.isNull() || picked.width() <= 0)
        return false;
    const QImage scaled = scaledToListWidth(picked);
    const QString path = saveImage(scaled);
    if (path.isEmpty())
        return false;
    m_photos.append(scaled);
    m_paths.append(path);
    return true;
}

void PhotoList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    pf::Files::remove(m_paths.at(index));
    m_photos.removeAt(index);
    m_paths.removeAt(index);
}

void PhotoList::clear()
{
    for (const QString &path : std::as_const(m_paths))
        pf::Files::remove(path);
    m_photos.clear();
    m_paths.clear();
}

QImage PhotoList::imageWithImageSimple(const QImage &image, QSize size)
{
    return pf::ImageOps::redrawn(image, size);
}

QImage PhotoList::scaledToListWidth(const QImage &picture)
{
    // A 1200 × 1600 picture becomes 300 × 400; a very wide one such as 4000 × 5 would round to 0
    // high and is kept at 1.
    const int height = qMax(1, qRound(double(kWidth) * picture.height() / picture.width()));
    return imageWithImageSimple(picture, QSize(kWidth, height));
}

QString PhotoList::saveImage(const QImage &image)
{
    const QString folder = pf::Files::cachesFolder();
    // If the caches folder cannot be created, the path is empty and add adds nothing.
    if (!pf::Files::createFolder(folder))
        return {};
    // Named after the time; two photos saved within the same microsecond get the next free name.
    double seconds = pf::Date::now().secondsSince1970();
    QString path;
    do {
        // %f prints six decimals, so each step of 0.000001 produces the next distinct name.
        path = pf::Files::pathForItem(QString::asprintf("file_%f.png", seconds), folder);
        seconds += 0.000001;
    } while (pf::Files::exists(path));
    const QByteArray jpeg = pf::ImageOps::jpeg(image, 1.0);
    // QSaveFile writes to a temporary file and moves it into place only on commit, so a failed
    // write leaves nothing at the path.
    QSaveFile file(path);
    if (jpeg.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() ||
        !file.commit()) {
        pf::log("photo not saved: %@", path);
        return {};
    }
    return path;
}
