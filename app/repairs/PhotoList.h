// The photos attached to a complaint or repair form: the scaled pictures and, index for index, the files
// they are saved in ("file_<seconds since 1970>.png" in the caches folder, holding JPEG). The list owns
// its files: deleting a photo removes its file, and so does the list when it goes.
#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

class PhotoList {
public:
    static constexpr int kWidth = 300;
    static constexpr int kPerRow = 4;

    PhotoList() = default;
    PhotoList(const PhotoList &) = delete;
    PhotoList &operator=(const PhotoList &) = delete;
    ~PhotoList();

    const QList<QImage> &arrPhoto() const { return m_photos; }
    const QStringList &arrPhotoPath() const { return m_paths; }
    int count() const { return int(m_photos.size()); }

    // Scales a picked picture to 300 wide and saves it; false (nothing added) when it cannot be saved.
    bool add(const QImage &picked);
    void removeAt(int index);
    void clear();

    // Rows of the photo table (the last one ends with the camera slot) and photos in the last row.
    int sectionNum() const { return count() / kPerRow + 1; }
    int lastSection() const { return count() % kPerRow; }

    // The picture redrawn at `size` in a bitmap of scale 1.
    static QImage imageWithImageSimple(const QImage &image, QSize size);
    // 300 wide and 300 × height / width high.
    static QImage scaledToListWidth(const QImage &picture);
    // Writes the picture as JPEG of quality 1.0 under a new "file_%f.png" name in the caches folder,
    // atomically; the path, or empty when it could not be written.
    static QString saveImage(const QImage &image);

private:
    QList<QImage> m_photos;
    QStringList m_paths;
};
