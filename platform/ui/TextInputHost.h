// The Qt input widget of a text field or text view, shown inside the view through a proxy, and the
// focus plumbing around it: the responder checks, focus in and out, and whether the view is editing.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

class QGraphicsProxyWidget;
class QWidget;

namespace pf {

class Color;
class Font;

class TextInputHost {
public:
    // Shows `widget` (owned from now on) behind the subviews of `owner`.
    TextInputHost(View *owner, QWidget *widget);
    ~TextInputHost();
    TextInputHost(const TextInputHost &) = delete;
    TextInputHost &operator=(const TextInputHost &) = delete;

    QGraphicsProxyWidget *proxy() const { return m_proxy; }
    void applyStyle(const Font &font, const Color &textColor);

    // The owner's becomeFirstResponder: true when it already is; otherwise only when it can, sits in a
    // window and `mayBegin` agrees.
    bool becomeFirstResponder(const std::function<bool()> &mayBegin);
    // The owner's resignFirstResponder: true when it is not; otherwise only when `mayEnd` agrees.
    bool resignFirstResponder(const std::function<bool()> &mayEnd);
    bool isEditing() const { return m_editing; }
    // From the owner's didBecomeFirstResponder / didResignFirstResponder: moves the focus.
    void beginEditing();
    void endEditing();

    // The owner's input accessory view: owned from now on (a former one is deleted), whether on the
    // window or not.
    View *accessoryView() const { return m_accessory; }
    void setAccessoryView(View *view);

private:
    View *m_owner;
    QWidget *m_widget;
    QGraphicsProxyWidget *m_proxy;
    QPointer<View> m_accessory;
    bool m_editing = false;
};

} // namespace pf
