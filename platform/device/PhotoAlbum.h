// The device's photo album: a folder of pictures.
#pragma once

#include <QImage>
#include <QStringList>

namespace pf {

class PhotoAlbum {
public:
    // The default folder is "photo-album" in the app's data folder.
    PhotoAlbum();
    explicit PhotoAlbum(const QString &folder) : m_folder(folder) {}

    QString folder() const { return m_folder; }
    // Saves the picture as a new JPEG file; answers its path, or an empty text when it could not be
    // written (a null picture, an unwritable folder).
    QString save(const QImage &picture);
    QStringList saved() const { return m_saved; }

private:
    QString m_folder;
    QStringList m_saved;
};

} // namespace pf
