/*
 * Static helpers that size text views to their text and localise text field placeholders. Heights
 * come from NSStringCorrectedHeight, using the view's frame width and its font. A null view makes
 * each method do nothing or answer only the margin.
 */
#include "app/views/UITextViewAutoHeight.h"

#include "app/views/NSStringCorrectedHeight.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

float UITextViewAutoHeight::heightForTextView(const pf::TextView *textView, const QString &text)
{
    // Only a null text answers the margin here; an empty but non-null text is still measured.
    if (!textView || text.isNull())
        return float(NSStringCorrectedHeight::kTextViewMargin);
    return NSStringCorrectedHeight::heightForFontSize(float(textView->frame().width()), textView->font(),
                                                      text);
}

void UITextViewAutoHeight::autoCalculateTextViewFrame(pf::TextView *textView)
{
    if (!textView)
        return;
    const QRectF frame = textView->frame();
    textView->setFrame(QRectF(frame.x(), frame.y(), frame.width(), textView->contentSize().height()));
}

void UITextViewAutoHeight::autoCalculateTextViewFrame2(pf::TextView *textView)
{
    if (!textView)
        return;
    const QString text = textView->text();
    // Any empty text, null or not, skips measuring and takes the margin directly.
    const float height =
        text.isEmpty() ? float(NSStringCorrectedHeight::kTextViewMargin) : heightForTextView(textView, text);
    const QRectF frame = textView->frame();
    // x, y and width are kept as they are, and the height is not rounded.
    textView->setFrame(QRectF(frame.x(), frame.y(), frame.width(), height));
}

void UITextViewAutoHeight::placeHolderLocalized(pf::TextField *textField, const QString &key)
{
    if (textField)
        textField->setPlaceholder(pf::LocalizedStrings::shared().text(key));
}
