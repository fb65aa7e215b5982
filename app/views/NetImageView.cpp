/*
 * Shows a picture fetched by URL, with a placeholder until it arrives and an optional spinner.
 * setImageURL registers the view with the shared RemoteImageLoader; the loaded and failed
 * callbacks act only when they match the current URL. In fit-size mode, a picture whose size
 * differs from the frame is scaled through BMImageCroper. The copy is saved as a PNG in the disk
 * cache under a key built from the URL and frame size, so a later view of that size shows it at
 * once. The delegate is told when a picture is shown and when a load fails.
 */
#include "app/views/NetImageView.h"

#include "app/views/BMImageCroper.h"
#include "platform/foundation/DiskCache.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtMath>

namespace {

// A gray spinner: twelve spokes fading round the centre.
class GraySpinner : public pf::View {
public:
    using pf::View::View;
    bool isAnimating() const { return m_animating; }
    void startAnimating() { m_animating = true; }
    void stopAnimating() { m_animating = false; }

protected:
    void draw(QPainter &painter, const QRectF &rect) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(rect.center());
        for (int i = 0; i < 12; ++i) {
            // Spoke opacity rises from 60 to 236 in steps of 16, each spoke turned 30° from the
            // last.
            QColor spoke(128, 128, 128, 60 + i * 16);
            painter.setPen(QPen(spoke, 2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -5), QPointF(0, -9));
            painter.rotate(30);
        }
    }

private:
    bool m_animating = false;
};

// The pointer is returned by reference so setFitSizeCache can replace it. While it is null,
// fitCache falls back to the shared disk cache.
pf::DiskCache *&installedCache()
{
    static pf::DiskCache *cache = nullptr;
    return cache;
}

// A 32-bit FNV-1a hash of the text's UTF-8 bytes.
quint32 textHash(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

QString sizeText(QSizeF size)
{
    // An 80×60 size gives "{80, 60}".
    return QStringLiteral("{%1, %2}").arg(QString::number(size.width()), QString::number(size.height()));
}

const QString kUrlTextKey = QStringLiteral("NetImageURL");

} // namespace

NetImageView::NetImageView(const QRectF &frame) : pf::ImageView(frame) {}

NetImageView::NetImageView(const pf::Image &placeholderImage, NetImageViewDelegate *delegate)
    : pf::ImageView(placeholderImage), m_placeholder(placeholderImage), m_delegate(delegate)
{}

NetImageView::~NetImageView()
{
    // A view going after the shutdown point must not make the loader again.
    if (RemoteImageLoader *loader = RemoteImageLoader::sharedIfMade())
        loader->removeObserver(this);
    m_delegate = nullptr;
}

void NetImageView::setFitSizeCache(pf::DiskCache *cache)
{
    installedCache() = cache;
}

pf::DiskCache &NetImageView::fitCache()
{
    pf::DiskCache *cache = installedCache();
    return cache ? *cache : pf::DiskCache::shared();
}

void NetImageView::setPlaceholderImage(const pf::Image &image)
{
    m_placeholder = image;
    // While a picture is shown, the new placeholder is only kept for later.
    if (!m_showingPicture)
        setImage(image);
}

void NetImageView::showPicture(const QImage &image)
{
    m_showingPicture = true;
    // A scale of 1 shows the bitmap at one point per pixel.
    setImage(pf::Image(image, 1));
}

void NetImageView::showPlaceholder()
{
    m_showingPicture = false;
    setImage(m_placeholder);
}

void NetImageView::setImageURL(const QUrl &url)
{
    RemoteImageLoader &loader = RemoteImageLoader::shared();
    // The view stops hearing about the old URL before switching to the new one.
    if (!m_imageURL.isEmpty()) {
        loader.removeObserver(this, m_imageURL);
        m_imageURL = QUrl();
    }
    // An empty URL leaves the view with no URL and only the placeholder.
    if (url.isEmpty()) {
        showPlaceholder();
        return;
    }
    m_imageURL = url;

    if (m_fitSize) {
        // A cached scaled copy for this URL and frame size is shown at once, without asking the
        // loader.
        const pf::Image copy = fitSizeImageFromCahce();
        if (!copy.isNull()) {
            showPicture(copy.qimage());
            stopActivityViewAnimationg();
            if (auto *target = m_delegate.get())
                target->imageViewLoadedImage(this);
            return;
        }
        // Any remaining registration of this view is dropped before loadImage registers it again.
        loader.removeObserver(this);
        const QImage picture = loader.loadImage(url, this);
        if (!picture.isNull())
            cropImage(picture);
        // The placeholder shows until the scaled copy is ready.
        showPlaceholder();
        return;
    }

    loader.removeObserver(this);
    const QImage picture = loader.loadImage(url, this);
    if (!picture.isNull()) {
        showPicture(picture);
        stopActivityViewAnimationg();
        if (auto *target = m_delegate.get())
            target->imageViewLoadedImage(this);
    } else {
        showPlaceholder();
    }
}

void NetImageView::setShowActivityIndicator(bool show)
{
    m_showActivityIndicator = show;
    if (!show)
        return;
    // A spinner already present is replaced by a new one covering the whole frame. Passing false
    // only records the flag.
    if (m_baseActivityView)
        m_baseActivityView->removeFromSuperview();
    delete m_baseActivityView;
    const QSizeF size = frame().size();
    auto *spinner = new GraySpinner(QRectF(QPointF(0, 0), size));
    spinner->setCenter(QPointF(size.width() / 2, size.height() / 2));
    spinner->setBackgroundColor(pf::Color());
    spinner->setUserInteractionEnabled(false);
    addSubview(spinner);
    spinner->startAnimating();
    m_baseActivityView = spinner;
}

void NetImageView::stopActivityViewAnimationg()
{
    // Does nothing while the indicator flag is off or no spinner exists.
    if (!m_showActivityIndicator || !m_baseActivityView)
        return;
    static_cast<GraySpinner *>(m_baseActivityView)->stopAnimating();
    m_baseActivityView->removeFromSuperview();
    delete m_baseActivityView;
    m_baseActivityView = nullptr;
}

void NetImageView::cancelImageLoad()
{
    stopActivityViewAnimationg();
    RemoteImageLoader &loader = RemoteImageLoader::shared();
    loader.removeObserver(this, m_imageURL);
    loader.cancelLoad(m_imageURL);
}

void NetImageView::endLoad()
{
    stopActivityViewAnimationg();
    update();
    if (auto *target = m_delegate.get())
        target->imageViewLoadedImage(this);
}

QString NetImageView::fitSizeKey(const QUrl &url, QSizeF size)
{
    // A 160-character URL and an 80×60 frame give "NetImageCropImage-<hash of URL>-<hash of "{80,
    // 60}">".
    return QStringLiteral("NetImageCropImage-%1-%2")
        .arg(textHash(url.toString()))
        .arg(textHash(sizeText(size)));
}

pf::Image NetImageView::fitSizeImageFromCahce() const
{
    if (m_imageURL.isEmpty())
        return {};
    const auto bytes = fitCache().data(fitSizeKey(m_imageURL, frame().size()));
    if (!bytes)
        return {};
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer, "png");
    QImage image = reader.read();
    // Two URLs may share a key's hashes; a copy made for another URL is not this one's picture.
    if (image.isNull() || image.text(kUrlTextKey) != m_imageURL.toString())
        return {};
    return pf::Image(image, 1);
}

void NetImageView::saveFitSizeImage(const QImage &image)
{
    if (m_imageURL.isEmpty() || image.isNull())
        return;
    QImage tagged = image;
    // The URL goes into the PNG's text entry so that a read can check the picture's owner.
    tagged.setText(kUrlTextKey, m_imageURL.toString());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If encoding fails, nothing is cached and the picture is only shown.
    if (tagged.save(&buffer, "PNG"))
        fitCache().set(fitSizeKey(m_imageURL, frame().size()), bytes);
}

void NetImageView::cropImage(const QImage &image)
{
    const QUrl url = m_imageURL;
    const QSizeF size = frame().size();
    // The copy is made at twice the frame's width and height: an 80×60 frame gives a 160×120
    // bitmap. Passing this as the context drops the callback if the view is destroyed first.
    BMImageCroper::sharedInstance().cropImage(image, QSizeF(size.width() * 2, size.height() * 2), this,
                                              [this, image, url, size](const QImage &copy) {
                                                  // The view may have been given another URL while the copy
                                                  // was made; a view laid out anew meanwhile (a cell gets its
                                                  // URL before its frame) gets a copy of its new size.
                                                  if (copy.isNull() || url != m_imageURL)
                                                      return;
                                                  // A view whose frame changed meanwhile is scaled
                                                  // again from the same source to its new size.
                                                  if (size != frame().size()) {
                                                      cropImage(image);
                                                      return;
                                                  }
                                                  saveFitSizeImage(copy);
                                                  showPicture(copy);
                                                  endLoad();
                                              });
}

void NetImageView::imageLoaderLoaded(const QUrl &url, const QImage &image)
{
    if (url != m_imageURL)
        return;
    if (!m_fitSize) {
        showPicture(image);
        endLoad();
        return;
    }
    // A picture already exactly the frame's size is shown as it is, with no scaling and nothing
    // cached.
    if (QSizeF(image.size()) == frame().size()) {
        showPicture(image);
        endLoad();
    } else {
        cropImage(image);
    }
}

void NetImageView::imageLoaderFailed(const QUrl &url, const pf::HttpError &error)
{
    if (url != m_imageURL)
        return;
    // The placeholder stays; only the spinner stops, and the delegate gets the error.
    stopActivityViewAnimationg();
    if (auto *target = m_delegate.get())
        target->imageViewFailedToLoadImage(this, error);
}
