// Text views sized to their text, text heights measured as a text view lays text out, and localised
// placeholders for text fields.
#pragma once

#include <QString>

namespace pf {
class TextField;
class TextView;
} // namespace pf

class UITextViewAutoHeight {
public:
    // Keeps x, y and width; the height becomes the height of the text view's content (its text laid out
    // at its width, with its margins).
    static void autoCalculateTextViewFrame(pf::TextView *textView);
    // Keeps x, y and width; the height becomes the text's height within (width − 16) plus 16, or 16
    // without text.
    static void autoCalculateTextViewFrame2(pf::TextView *textView);
    // The height of `text` measured with the text view's font within its width − 16, plus 16; 16 for a
    // null text.
    static float heightForTextView(const pf::TextView *textView, const QString &text);
    // The placeholder becomes the localised text of `key` (the key itself when there is none).
    static void placeHolderLocalized(pf::TextField *textField, const QString &key);
};
