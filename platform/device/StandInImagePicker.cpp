#include "platform/device/StandInImagePicker.h"

#include "platform/foundation/JpegCheck.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

#include <QFile>
#include <QImageReader>

namespace pf {

void StandInImagePicker::setSourceAvailable(ImageSource source, bool available)
{
    if (available)
        m_unavailable.remove(source);
    else
        m_unavailable.insert(source);
}

void StandInImagePicker::pick(ImageSource source, bool allowsEditing,
                              std::function<void(const PickedImage &)> done)
{
    if (!isSourceAvailable(source)) {
        PickedImage result;
        result.cancelled = true;
        result.source = source;
        result.error = QStringLiteral("source not available");
        if (done)
            done(result);
        return;
    }
    // A new request replaces one still waiting, which counts as cancelled.
    if (m_pending)
        cancel();
    m_requests.append({source, allowsEditing});
    m_pendingRequest = {source, allowsEditing};
    m_pending = std::move(done);

    if (m_chooser) {
        const QString path = m_chooser(source);
        if (path.isEmpty())
            cancel();
        else
            answerWithFile(path);
    } else if (!m_answerFile.isEmpty()) {
        answerWithFile(m_answerFile);
    }
}

bool StandInImagePicker::answerWithFile(const QString &path)
{
    if (!m_pending)
        return false;
    const QImage picture = pictureIn(path);
    // As the phone's picker does with a file it cannot show, it says so before it goes.
    if (picture.isNull() && Window::keyWindow())
        (new AlertView(kUnreadable, QString(), nullptr, QStringLiteral("确定")))->show();
    return answerWithImage(picture);
}

QImage StandInImagePicker::pictureIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Qt's decoder fills a broken JPEG's missing part with grey and takes it. A size larger than a phone's
    // picture, or than Qt's reader allocates (four bytes a pixel), is refused from the header, undecoded.
    const qint64 readerLimit = qint64(QImageReader::allocationLimit()) * 1024 * 1024 / 4;
    const qint64 largestPixels =
        readerLimit > 0 ? qMin(kPhonePicturePixels, readerLimit) : kPhonePicturePixels;
    if (bytes.startsWith("\xFF\xD8") &&
        JpegCheck::check(bytes, JpegCheck::kAnySide, largestPixels) != JpegCheck::Verdict::Whole)
        return {};
    return QImage::fromData(bytes);
}

bool StandInImagePicker::answerWithImage(const QImage &picture)
{
    if (!m_pending)
        return false;
    finish(picture, false);
    return true;
}

bool StandInImagePicker::cancel()
{
    if (!m_pending)
        return false;
    finish({}, true);
    return true;
}

void StandInImagePicker::finish(const QImage &picture, bool cancelled)
{
    PickedImage result;
    result.cancelled = cancelled;
    result.source = m_pendingRequest.source;
    result.original = picture;
    if (m_pendingRequest.allowsEditing && !picture.isNull())
        result.edited = centredSquare(picture);
    auto done = std::move(m_pending);
    m_pending = nullptr;
    if (done)
        done(result);
}

QImage StandInImagePicker::centredSquare(const QImage &picture)
{
    const int side = qMin(picture.width(), picture.height());
    return picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
}

} // namespace pf
