// Picking a picture from the photo library or taking one with the camera.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace pf {

enum class ImageSource { PhotoLibrary, Camera, SavedPhotosAlbum };

struct PickedImage {
    bool cancelled = false;
    QString error; // set when the picker could not be shown (an unavailable source)
    ImageSource source = ImageSource::PhotoLibrary;
    QImage original; // null when no picture came back
    QImage edited;   // the user's square crop, when editing was allowed
};

class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual bool isSourceAvailable(ImageSource source) const = 0;
    // Shows the picker; `done` is called once, on the main thread, with the picture or the cancel.
    virtual void pick(ImageSource source, bool allowsEditing,
                      std::function<void(const PickedImage &)> done) = 0;
};

} // namespace pf
