// A merchant's message to its card holders: the picture at full width (a tap enlarges it), the merchant,
// the date and the text in one scroll view. The card's message list and the message centre open it with
// the picture's address, the text, the message's id (which marks it read, subtype "8"), the merchant and
// the time.
#pragma once

#include "app/merchants/PopupImageView.h"
#include "app/shell/PVBaseViewController.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"

#include <QPointer>

class MsgAdController : public PVBaseViewController, public NetImageViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString imgUrl MEMBER imgUrl)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString tid MEMBER tid)
    Q_PROPERTY(QString shopName MEMBER shopName)
    Q_PROPERTY(QString creationDate MEMBER creationDate)
public:
    static constexpr qreal kPictureWidth = 300;

    ~MsgAdController() override;
    void initWithImgURL(const QString &url, const QString &text, const QString &id, const QString &shop,
                        const QString &time)
    {
        imgUrl = url;
        content = text;
        tid = id;
        shopName = shop;
        creationDate = time;
    }

    QString imgUrl;
    QString content;
    QString tid;
    QString shopName;
    QString creationDate;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void browseImage();
    void imageViewLoadedImage(NetImageView *view) override;

    pf::ScrollView *sv() const { return m_sv; }
    pf::Label *lblDate() const { return m_lblDate; }

private:
    // Places the merchant line at `y` and what follows under it, and sizes the scroll content.
    void layoutFrom(qreal y);

    QPointer<pf::ScrollView> m_sv;
    QPointer<NetImageView> m_adImg;
    QPointer<pf::Label> m_lblName;
    QPointer<pf::Label> m_lblDate;
    QPointer<pf::View> m_seperateView;
    QPointer<pf::TextView> m_txtContent;
    QPointer<PopupImageView> m_imagePopup;
};
