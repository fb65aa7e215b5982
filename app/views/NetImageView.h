// The image view for every picture that comes from the server. It shows a placeholder, asks the shared
// remote-image loader for the picture of a URL, shows it when it arrives and tells an optional delegate.
// With fitSize on, it shows a copy scaled to twice its own size instead, made on the "BMImageCroper"
// queue and kept in the disk cache under a key of the URL and the view's size.
//
// A picture or a scaled copy that arrives after the view was given another URL (or another size) is
// neither shown nor stored.
#pragma once

#include "app/views/RemoteImageLoader.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/ImageView.h"

#include <QUrl>

namespace pf {
class DiskCache;
}

class NetImageView;

class NetImageViewDelegate {
public:
    virtual ~NetImageViewDelegate() = default;
    virtual void imageViewLoadedImage(NetImageView *) {}
    virtual void imageViewFailedToLoadImage(NetImageView *, const pf::HttpError &) {}
};

class NetImageView : public pf::ImageView, public RemoteImageObserver {
    Q_OBJECT
public:
    explicit NetImageView(const QRectF &frame = {});
    explicit NetImageView(const pf::Image &placeholderImage, NetImageViewDelegate *delegate = nullptr);
    ~NetImageView() override;

    QUrl imageURL() const { return m_imageURL; }
    // Null shows the placeholder; otherwise the picture shows at once when cached, else later.
    void setImageURL(const QUrl &url);

    pf::Image placeholderImage() const { return m_placeholder; }
    // Shown at once when no picture is shown.
    void setPlaceholderImage(const pf::Image &image);

    // Held weakly.
    NetImageViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(NetImageViewDelegate *delegate) { m_delegate = delegate; }

    bool showActivityIndicator() const { return m_showActivityIndicator; }
    // True adds a gray spinner of the view's size on top and starts it.
    void setShowActivityIndicator(bool show);
    pf::View *activityView() const { return m_baseActivityView; }
    bool fitSize() const { return m_fitSize; }
    void setFitSize(bool fit) { m_fitSize = fit; }

    // Removes the spinner; the flag stays, so later loads show none until it is set again.
    void stopActivityViewAnimationg();
    void cancelImageLoad();
    void endLoad();

    // The fitted-copy key of a URL and a view size.
    static QString fitSizeKey(const QUrl &url, QSizeF size);
    pf::Image fitSizeImageFromCahce() const;
    void saveFitSizeImage(const QImage &image);
    void cropImage(const QImage &image);

    // Where fitted copies are kept; the shared disk cache unless set (not owned).
    static void setFitSizeCache(pf::DiskCache *cache);

    void imageLoaderLoaded(const QUrl &url, const QImage &image) override;
    void imageLoaderFailed(const QUrl &url, const pf::HttpError &error) override;

private:
    static pf::DiskCache &fitCache();
    void showPicture(const QImage &image);
    void showPlaceholder();

    QUrl m_imageURL;
    pf::Image m_placeholder;
    WeakDelegate<NetImageViewDelegate> m_delegate;
    pf::View *m_baseActivityView = nullptr;
    bool m_showActivityIndicator = false;
    bool m_fitSize = false;
    bool m_showingPicture = false;
};
