/*
 * Embeds a Qt input widget in a View through a QGraphicsProxyWidget and moves keyboard focus to
 * and from it. The constructor puts the widget in a proxy that is a child item of the owner, and
 * applyStyle sets its font and palette. becomeFirstResponder and resignFirstResponder run their
 * checks and the caller's callback before the base View versions. The owner then calls
 * beginEditing or endEditing, which set the editing flag and move Qt focus.
 */
#include "platform/ui/TextInputHost.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QWidget>

namespace pf {

TextInputHost::TextInputHost(View *owner, QWidget *widget)
    : m_owner(owner), m_widget(widget), m_proxy(new QGraphicsProxyWidget(owner))
{
    m_widget->setMinimumSize(0, 0);
    // With no minimum size and ignored size hints, the widget takes whatever geometry the owner
    // gives the proxy.
    m_widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_widget->setAttribute(Qt::WA_TranslucentBackground);
    m_widget->setContextMenuPolicy(Qt::NoContextMenu);
    m_proxy->setWidget(m_widget);
    // Subviews get z values from 0 upward when stacked, so -1 keeps the widget beneath all of
    // them.
    m_proxy->setZValue(-1);
}

TextInputHost::~TextInputHost()
{
    m_widget->disconnect(m_owner);
    // The proxy owns the embedded widget, so deleting the proxy deletes the widget too.
    delete m_proxy;
    delete m_accessory; // it may be on the window, above the keyboard
}

void TextInputHost::setAccessoryView(View *view)
{
    // Without this check, setting the current view again would delete it.
    if (m_accessory == view)
        return;
    delete m_accessory;
    m_accessory = view;
    // A view that sits in no tree is parented to the owner's QObject instead, so it is not left
    // without an owner.
    if (view && !view->superview())
        view->QObject::setParent(m_owner);
}

void TextInputHost::applyStyle(const Font &font, const Color &textColor)
{
    m_widget->setFont(font.toQFont());
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, textColor.toQColor());
    palette.setColor(QPalette::PlaceholderText, QColor(199, 199, 205));
    m_widget->setPalette(palette);
}

bool TextInputHost::becomeFirstResponder(const std::function<bool()> &mayBegin)
{
    if (m_owner->isFirstResponder())
        return true;
    if (!m_owner->canBecomeFirstResponder() || !m_owner->window())
        return false;
    if (!mayBegin())
        return false;
    // The call is qualified so that it does not dispatch back to the owner's override, which calls
    // this method and would recurse.
    return m_owner->View::becomeFirstResponder();
}

bool TextInputHost::resignFirstResponder(const std::function<bool()> &mayEnd)
{
    if (!m_owner->isFirstResponder())
        return true;
    if (!mayEnd())
        return false;
    return m_owner->View::resignFirstResponder();
}

void TextInputHost::beginEditing()
{
    m_editing = true;
    m_proxy->setFocus(Qt::OtherFocusReason);
    m_widget->setFocus(Qt::OtherFocusReason);
}

void TextInputHost::endEditing()
{
    m_editing = false;
    m_widget->clearFocus();
    m_proxy->clearFocus();
    // A scene shown in no window does not always pass focus-out on; the caret must still go.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(m_widget, &focusOut);
}

} // namespace pf
