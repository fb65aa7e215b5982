// What a person sees of a screen while the keyboard is up: where views stand in the window, whether the
// title bar still takes a tap at its back arrow, and the checks of a form lifted over the keyboard.
#pragma once

#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QList>
#include <QRectF>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace keyboardlook {

inline QRectF inWindow(const pf::View *view)
{
    return view->convertRectTo(view->bounds(), view->window());
}

// Where each shown subview of `parent` stands in the window, top to bottom (a scroll view's indicators,
// which come and go as it moves, left out).
inline QList<QRectF> subviewFrames(const pf::View *parent)
{
    QList<QRectF> frames;
    for (const pf::View *view : parent->subviews()) {
        if (!view->isHidden() && view->alpha() > 0)
            frames << inWindow(view);
    }
    std::sort(frames.begin(), frames.end(), [](const QRectF &a, const QRectF &b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    return frames;
}

// Whether a tap where the back arrow sits, at the left end of `titleBar`, reaches the title bar.
inline bool takesBackTap(pf::View *titleBar)
{
    const QRectF frame = inWindow(titleBar);
    pf::View *hit = titleBar->window()->hitTest(QPointF(frame.left() + 20, frame.center().y()));
    return hit && (hit == titleBar || hit->isDescendantOf(titleBar));
}

// A form's frames at rest, looked at again while the keyboard is up and after it went.
class FormAtRest {
public:
    // `titleBar` is the screen's title bar, `scroll` the scroll view the form moves in and `form` the view
    // whose subviews are the form's blocks.
    FormAtRest(pf::View *titleBar, const pf::View *scroll, const pf::View *form)
        : m_titleBar(titleBar), m_scroll(scroll), m_form(form), m_titleBarFrame(inWindow(titleBar)),
          m_scrollFrame(inWindow(scroll)), m_blocks(subviewFrames(form))
    {}

    // The keyboard is up for `input` with `bar` riding on it: the title bar and the scroll view stand where
    // they stood and the back arrow takes a tap; `input` stands just above the bar and below the title bar.
    void expectLifted(const pf::View *input, const pf::View *bar) const
    {
        EXPECT_EQ(inWindow(m_titleBar), m_titleBarFrame);
        EXPECT_EQ(inWindow(m_scroll), m_scrollFrame);
        EXPECT_TRUE(takesBackTap(m_titleBar));
        EXPECT_EQ(inWindow(bar).bottom(), input->window()->bounds().height() - pf::Keyboard::kHeight);
        const QRectF lifted = inWindow(input);
        EXPECT_LE(lifted.bottom(), inWindow(bar).top());
        EXPECT_GT(lifted.bottom(), inWindow(bar).top() - 2 * pf::KeyboardLift::kKeyboardGap);
        EXPECT_GE(lifted.top(), m_scrollFrame.top());
    }
    // The keyboard went: every frame is back.
    void expectBack() const
    {
        EXPECT_EQ(inWindow(m_titleBar), m_titleBarFrame);
        EXPECT_EQ(inWindow(m_scroll), m_scrollFrame);
        EXPECT_EQ(subviewFrames(m_form), m_blocks);
    }

private:
    pf::View *m_titleBar;
    const pf::View *m_scroll;
    const pf::View *m_form;
    QRectF m_titleBarFrame;
    QRectF m_scrollFrame;
    QList<QRectF> m_blocks;
};

} // namespace keyboardlook
