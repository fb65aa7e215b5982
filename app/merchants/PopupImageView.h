// A message's picture enlarged over its owner's screen on black: the picture at full width, centred, with
// pinch zoom from the size it starts at (worked out once from its 320 × 300 placeholder) up to 2.0, a
// pop-in entrance and one tap anywhere to close. It is built once and shown again later.
#pragma once

#include "app/views/NetImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace pf {
class ViewController;
}

class PopupImageView : public pf::View, public pf::ScrollViewDelegate, public NetImageViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kMaximumZoom = 2.0;

    PopupImageView(pf::ViewController *parentController, const QString &imageUrl);
    ~PopupImageView() override;

    void show();
    void hide();
    bool isShown() const;


    void imageViewLoadedImage(NetImageView *view) override;
    pf::View *viewForZoomingInScrollView(pf::ScrollView *) override { return m_imgContainer; }
    void scrollViewDidZoom(pf::ScrollView *scrollView) override;

private:
    void prepareView();

    QPointer<pf::ViewController> m_parentCtrl;
    QString m_imgUrl;
    QPointer<pf::ScrollView> m_scr;
    QPointer<NetImageView> m_imgContainer;
};
