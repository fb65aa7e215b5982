// What the camera stand-in points at, chosen by the resident: a panel at the bottom of the dimmed window
// with the pictures' names two to a row (scrolling when there are many) and a cancel button. A choice or
// cancel closes it, and it deletes itself.
#pragma once

#include "platform/ui/View.h"

#include <QStringList>
#include <functional>

namespace pf {

class Window;

class CameraPictureSheet : public View {
    Q_OBJECT
public:
    CameraPictureSheet(const QString &title, const QStringList &names, const QString &cancelTitle);

    // The index of the name chosen, or -1 for cancel.
    std::function<void(int index)> chosen;

    // Covers `window`; false when there is none.
    bool showIn(Window *window);

private:
    void finish(int index);

    QString m_title;
    QStringList m_names;
    QString m_cancelTitle;
    bool m_finished = false;
};

} // namespace pf
