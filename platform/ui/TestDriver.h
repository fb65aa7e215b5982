// Drives a window as a person would, for tests: finds views by text, tag or class, taps and drags
// through the scene (so hit testing and interaction flags apply), types into fields, reads what is
// shown, and saves screenshots.
#pragma once

#include "platform/ui/View.h"

#include <QImage>
#include <QStringList>
#include <vector>

namespace pf {

class Window;

class TestDriver {
public:
    // Drives `window`, or the key window when null.
    explicit TestDriver(Window *window = nullptr);

    Window *window() const;

    // Visible views (labels, buttons, text inputs) showing exactly `text`, front-most last.
    std::vector<View *> findAllByText(const QString &text) const;
    View *findByText(const QString &text) const;
    View *findByTag(int tag) const;
    template <class T> std::vector<T *> findAll(bool visibleOnly = true) const;
    template <class T> T *find(int index = 0) const;

    // Presses and releases at the view's centre; false when the view is not on screen or the touch
    // would land on another view that is not inside it, or the window takes no touches (a transition is
    // under way: a screen coming or going, an alert closing).
    bool tap(View *view);
    bool tapText(const QString &text);
    // What a tap at the view's centre would meet instead of the view, in words ("not on screen", "a
    // transition under way …", or the views the touch would land on, innermost first); empty when the touch
    // would reach the view or a view holding it that takes touches for its content (a list for its rows).
    QString whatCovers(View *view) const;
    // The same for a touch at `point` of the view (in its own points), such as an element of a web page.
    QString whatCoversAt(View *view, const QPointF &point) const;
    void tapAt(const QPointF &windowPoint);
    void press(const QPointF &windowPoint);
    void move(const QPointF &windowPoint);
    void release(const QPointF &windowPoint);
    // A press at `from`, moves in `steps`, and a release at `to`. With a virtual scheduler each step is
    // `stepSeconds` later, which sets the drag's speed.
    void drag(const QPointF &from, const QPointF &to, int steps = 8, double stepSeconds = 0.016);
    void drag(View *view, const QPointF &delta, int steps = 8);
    // Wheel scrolling over the view by `delta` points.
    void scroll(View *view, const QPointF &delta);

    // Taps the input, then types `text` key by key into it; false when it did not take focus.
    bool typeText(View *input, const QString &text);
    // Types into whatever has focus.
    void typeKeys(const QString &text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The texts of visible labels, buttons and inputs, in tree order (back to front).
    QStringList visibleTexts() const;
    QImage screenshot(View *view = nullptr) const;
    bool saveScreenshot(const QString &path, View *view = nullptr) const;

    // Where a view's centre is in the window.
    static QPointF centerInWindow(const View *view);

private:
    void collect(View *view, std::vector<View *> &all, bool visibleOnly) const;
    QWidget *focusedInput() const;
    View *root() const;
    Window *m_window;
};

template <class T> std::vector<T *> TestDriver::findAll(bool visibleOnly) const
{
    std::vector<View *> all;
    collect(root(), all, visibleOnly);
    std::vector<T *> found;
    for (View *v : all) {
        if (auto *typed = dynamic_cast<T *>(v))
            found.push_back(typed);
    }
    return found;
}

template <class T> T *TestDriver::find(int index) const
{
    const auto all = findAll<T>();
    return index >= 0 && index < int(all.size()) ? all[index] : nullptr;
}

} // namespace pf
