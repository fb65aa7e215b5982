// A single guide picture over the whole window, chosen by number and screen size; a tap anywhere closes
// it.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace pf {
class ImageView;
}

class GuideView : public pf::View {
    Q_OBJECT
public:
    explicit GuideView(const QRectF &frame = {});

    pf::ImageView *guideView() const { return m_guideView; }
    QString imageName() const { return m_imageName; }

    // 1 to 5: "guide1.png" … "guide5.png", or "guide11.png" … "guide55.png" on the 4-inch screen; the
    // empty text for any other number.
    static QString getImageAtIndex(int index);
    void configIndex(int index);
    // Adds the view to the app's window when it has a picture and is not there yet.
    void show();
    void hide();
    void hideByClick() { hide(); }

private:
    void prepareView();

    QPointer<pf::ImageView> m_guideView;
    QString m_imageName;
};
