// A view that travels with the on-screen keyboard: placed directly above the keyboard and shown when it
// comes up, slid away with it and hidden when it goes down. Hiding is ignored while the screen rotates.
#pragma once

#include "app/views/WeakDelegate.h"
#include "platform/ui/View.h"

#include <QLatin1StringView>

class UIKeyboardCoView;

class UIKeyboardCoViewDelegate {
public:
    virtual ~UIKeyboardCoViewDelegate() = default;
    virtual void keyboardCoViewWillAppear(UIKeyboardCoView *) {}
    virtual void keyboardCoViewWillDisappear(UIKeyboardCoView *) {}
    virtual void keyboardCoViewDidDisappear(UIKeyboardCoView *) {}
};

class UIKeyboardCoView : public pf::View {
    Q_OBJECT
public:
    static constexpr QLatin1StringView WillRotateNotification{"UIKeyboardCoViewWillRotateNotification"};
    static constexpr QLatin1StringView DidRotateNotification{"UIKeyboardCoViewDidRotateNotification"};

    explicit UIKeyboardCoView(const QRectF &frame = {});
    ~UIKeyboardCoView() override;

    // Held weakly.
    UIKeyboardCoViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(UIKeyboardCoViewDelegate *delegate) { m_delegate = delegate; }
    bool isRotating() const { return m_isRotating; }

    // A rectangle in screen coordinates converted into the superview's coordinates; unchanged when the
    // view is in no window.
    QRectF fixKeyboardRect(const QRectF &rect) const;

    void keyboardWillAppear(const QVariantMap &userInfo);
    void keyboardWillDisappear(const QVariantMap &userInfo);
    void viewControllerWillRotate() { m_isRotating = true; }
    void viewControllerDidRotate() { m_isRotating = false; }

private:
    void keyboardCoViewCommonInit();

    WeakDelegate<UIKeyboardCoViewDelegate> m_delegate;
    bool m_isRotating = false;
};
