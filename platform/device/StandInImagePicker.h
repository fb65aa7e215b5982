// A picker answered from an image file: one a chooser returns (the demo's file dialog), one named in
// advance (a setting, a test), or, with neither, one the test hands to the waiting request.
#pragma once

#include "platform/device/ImagePicker.h"

#include <QList>
#include <QSet>

namespace pf {

class StandInImagePicker : public ImagePicker {
public:
    struct Request {
        ImageSource source;
        bool allowsEditing;
    };

    bool isSourceAvailable(ImageSource source) const override { return !m_unavailable.contains(source); }
    void pick(ImageSource source, bool allowsEditing, std::function<void(const PickedImage &)> done) override;

    void setSourceAvailable(ImageSource source, bool available);
    // Asked at each pick for a file; an empty answer cancels.
    void setChooser(std::function<QString(ImageSource)> chooser) { m_chooser = std::move(chooser); }
    // Answers every pick with this file while no chooser is set; an empty path makes picks wait.
    void setAnswerFile(const QString &path) { m_answerFile = path; }

    // The most pixels a JPEG chosen may declare: the largest phone cameras take 200 million (16320 ×
    // 12240), and a panorama, though wider, takes fewer. A file declaring more is refused from its header,
    // before anything is decoded.
    static constexpr qint64 kPhonePicturePixels = qint64(1) << 28;

    // What the picker says, in an alert over the key window, when the file chosen is no picture.
    static inline const QString kUnreadable = QStringLiteral("无法读取所选图片");

    bool hasPendingRequest() const { return bool(m_pending); }
    // Answers the waiting request; a file that is no picture (missing, not a picture's file, a JPEG that
    // does not decode whole or declares more than kPhonePicturePixels) gives a result without a picture,
    // after the picker said so.
    bool answerWithFile(const QString &path);
    bool answerWithImage(const QImage &picture);
    bool cancel();

    QList<Request> requests() const { return m_requests; }

    // The square the editor crops by default: the largest centred square.
    static QImage centredSquare(const QImage &picture);

private:
    // The picture the file holds; null when it is no picture.
    static QImage pictureIn(const QString &path);
    void finish(const QImage &picture, bool cancelled);

    QSet<ImageSource> m_unavailable;
    std::function<QString(ImageSource)> m_chooser;
    QString m_answerFile;
    std::function<void(const PickedImage &)> m_pending;
    Request m_pendingRequest{ImageSource::PhotoLibrary, false};
    QList<Request> m_requests;
};

} // namespace pf
