/*
 * Serves as a full-window overlay holding one image view. `configIndex` picks and loads the guide
 * picture, `show` adds the overlay to the key window, and a tap anywhere removes it.
 */
#include "app/shell/intro/GuideView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

GuideView::GuideView(const QRectF &frame) : pf::View(frame)
{
    prepareView();
}

void GuideView::prepareView()
{
    const pf::Window *window = pf::Window::keyWindow();
    // The frame given to the constructor is replaced by the key window's, or by the screen bounds
    // when there is no key window.
    setFrame(window ? window->frame() : pf::Screen::bounds());
    setBackgroundColor(pf::Color::clear());
    // The image view is made only once and fills the view's bounds.
    if (!m_guideView) {
        m_guideView = new pf::ImageView(bounds());
        m_guideView->setContentMode(pf::ImageView::ContentMode::ScaleToFill);
        m_guideView->setBackgroundColor(pf::Color::clear());
        addSubview(m_guideView);
    }
    addTapAction([this] { hideByClick(); });
}

QString GuideView::getImageAtIndex(int index)
{
    if (index < 1 || index > 5)
        return {};
    // On a tall screen the number appears twice in the name: index 3 gives `guide33.png`,
    // otherwise `guide3.png`.
    if (pf::Screen::isTall())
        return QStringLiteral("guide%1%1.png").arg(index);
    return QStringLiteral("guide%1.png").arg(index);
}

void GuideView::configIndex(int index)
{
    m_imageName = getImageAtIndex(index);
    // An out-of-range index leaves the name empty and the current picture as it was, so `show`
    // then does nothing.
    if (m_imageName.isEmpty())
        return;
    const pf::Image image = pf::Image::named(m_imageName);
    if (!image.isNull() && m_guideView)
        m_guideView->setImage(image);
}

void GuideView::show()
{
    pf::Window *window = pf::Window::keyWindow();
    // The view is added only when a picture was chosen, a key window exists and the view is not
    // already on that window.
    if (m_imageName.isEmpty() || !window || superview() == window)
        return;
    window->addSubview(this);
}

void GuideView::hide()
{
    removeFromSuperview();
}
