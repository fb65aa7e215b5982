// Sizing and localising labels, text fields and tables in one call.
#pragma once

#include <QString>

namespace pf {
class Label;
class TableView;
} // namespace pf

class UILabelResizeFrame {
public:
    // Sets the 15 pt system font; an empty (or blank) text answers 10 and keeps the frame; otherwise the
    // height fitting (width, height + 200) becomes the frame's height and is answered.
    static float resizeFrameWithWithText(pf::Label *label);
    static float heightOfFrame(const pf::Label *label);
    // The localised text of `key` (the key itself when there is none).
    static void textWithLocalize(pf::Label *label, const QString &key);
    static void textLocalizedText(pf::Label *label, const QString &key) { textWithLocalize(label, key); }
};

class UITableViewRemoveExcessLine {
public:
    // New empty clear header and footer views, so no separators show below the last row.
    static void tableViewRemoveExcessLine(pf::TableView *tableView);
};
