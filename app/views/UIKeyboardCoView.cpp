/*
 * Keeps a view attached above the keyboard. It registers four notification observers on
 * construction and removes them in the destructor. On show, the view is placed on the keyboard's
 * start rectangle and then moved straight to its end rectangle with no animation. On hide, the
 * move is animated over the keyboard's duration and is skipped while m_isRotating is set. The
 * delegate is told before each move and once the hide has finished.
 */
#include "app/views/UIKeyboardCoView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

namespace {

QRectF rectFrom(const QVariantMap &info, QLatin1StringView key)
{
    const QVariant value = info.value(QString(key));
    // A missing key or a value that cannot convert gives a null rectangle, so the view is placed
    // with its bottom edge at y 0.
    return value.canConvert<QRectF>() ? value.toRectF() : QRectF();
}

} // namespace

UIKeyboardCoView::UIKeyboardCoView(const QRectF &frame) : pf::View(frame)
{
    keyboardCoViewCommonInit();
}

UIKeyboardCoView::~UIKeyboardCoView()
{
    // Needed because every observer lambda captures the raw `this`.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void UIKeyboardCoView::keyboardCoViewCommonInit()
{
    m_isRotating = false;
    auto &center = pf::NotificationCenter::defaultCenter();
    center.addObserver(this, QString(pf::Keyboard::WillShowNotification),
                       [this](const pf::Notification &n) { keyboardWillAppear(n.userInfo); });
    center.addObserver(this, QString(pf::Keyboard::WillHideNotification),
                       [this](const pf::Notification &n) { keyboardWillDisappear(n.userInfo); });
    center.addObserver(this, QString(WillRotateNotification),
                       [this](const pf::Notification &) { viewControllerWillRotate(); });
    center.addObserver(this, QString(DidRotateNotification),
                       [this](const pf::Notification &) { viewControllerDidRotate(); });
}

QRectF UIKeyboardCoView::fixKeyboardRect(const QRectF &rect) const
{
    // Keyboard rectangles come in window coordinates and are converted into the superview's.
    // Without a window or a superview they are used as given.
    if (!window() || !superview())
        return rect;
    return superview()->convertRectFrom(rect, nullptr);
}

void UIKeyboardCoView::keyboardWillAppear(const QVariantMap &userInfo)
{
    const QRectF begin = fixKeyboardRect(rectFrom(userInfo, pf::Keyboard::FrameBeginUserInfoKey));
    const QRectF end = fixKeyboardRect(rectFrom(userInfo, pf::Keyboard::FrameEndUserInfoKey));
    const qreal w = frame().width(), h = frame().height();

    // The view sits with its bottom edge on the keyboard's top edge: a keyboard at y 480 with a 44
    // pt view gives y 436.
    setFrame(QRectF(begin.x(), begin.y() - h, w, h));
    setAlpha(0);
    setHidden(false);
    // The delegate sees the view at its start position, visible but transparent, before it jumps
    // to the end.
    if (auto *target = m_delegate.get())
        target->keyboardCoViewWillAppear(this);
    setFrame(QRectF(end.x(), end.y() - h, w, h));
    setAlpha(1);
    if (superview())
        superview()->bringSubviewToFront(this);
}

void UIKeyboardCoView::keyboardWillDisappear(const QVariantMap &userInfo)
{
    // A hide that arrives during rotation is ignored, leaving the view where it was.
    if (m_isRotating)
        return;
    const QRectF begin = fixKeyboardRect(rectFrom(userInfo, pf::Keyboard::FrameBeginUserInfoKey));
    const QRectF end = fixKeyboardRect(rectFrom(userInfo, pf::Keyboard::FrameEndUserInfoKey));
    const double duration = userInfo.value(QString(pf::Keyboard::AnimationDurationUserInfoKey)).toDouble();
    const qreal w = frame().width(), h = frame().height();

    setFrame(QRectF(begin.x(), begin.y() - h, w, h));
    setAlpha(1);
    if (auto *target = m_delegate.get())
        target->keyboardCoViewWillDisappear(this);

    const QRectF target(end.x(), end.y() - h, w, h);
    // The completion runs only while the view still exists. It sets the final frame and alpha
    // again, then hides the view and tells the delegate.
    QPointer<UIKeyboardCoView> self(this);
    pf::Animation::animate(
        duration,
        [this, target] {
            setFrame(target);
            setAlpha(0);
        },
        [self, target](bool) {
            if (!self)
                return;
            self->setFrame(target);
            self->setAlpha(0);
            self->setHidden(true);
            if (auto *delegate = self->m_delegate.get())
                delegate->keyboardCoViewDidDisappear(self);
        });
}
