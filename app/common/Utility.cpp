/*
 * Utility helpers: parsing colour texts, checking reachability, enlarging a button's frame around
 * its centre and hashing text with MD5.
 */
#include "app/common/Utility.h"

#include "app/common/AppEnvironment.h"
#include "app/common/StringHashing.h"
#include "platform/ui/Button.h"

namespace {

pf::Color defaultColor()
{
    // Light grey is what every unparsable colour text gives.
    return pf::Color::lightGray();
}

} // namespace

pf::Color Utility::colorWithHexString(const QString &text)
{
    QString digits = text.trimmed().toUpper();
    bool prefixed = false;
    // The text is already upper-cased, so "0x" is caught here as well.
    if (digits.startsWith(QLatin1String("0X"))) {
        digits = digits.mid(2);
        prefixed = true;
    }
    if (digits.startsWith(QLatin1Char('#'))) {
        digits = digits.mid(1);
        prefixed = true;
    }
    // Eight bare digits are not read as a colour; after "#" or "0X" they are alpha, red, green, blue.
    if (digits.size() == 8 && !prefixed)
        return defaultColor();
    // Six digits get full alpha: "#336699" becomes "FF336699".
    if (digits.size() == 6)
        digits.prepend(QLatin1String("FF"));
    if (digits.size() != 8)
        return defaultColor();

    // ASCII hexadecimal only: other digits (full-width, Arabic-Indic…) are not part of a colour.
    for (const QChar c : digits) {
        const bool decimal = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!decimal && (c < QLatin1Char('A') || c > QLatin1Char('F')))
            return defaultColor();
    }
    float components[4];
    // Each pair of digits becomes a 0–1 component: for "FF336699", alpha is 1, red 0x33/255 = 0.2,
    // green 0.4 and blue 0.6.
    for (int i = 0; i < 4; ++i)
        components[i] = float(digits.mid(i * 2, 2).toInt(nullptr, 16) / 255.0);
    // The first pair is alpha, so it is passed last.
    return pf::Color::rgba(components[1], components[2], components[3], components[0]);
}

bool Utility::connectedToNetwork()
{
    return AppEnvironment::current().isReachable();
}

void Utility::resizeTouchableAreaForButton(pf::Button *button, double width, double height)
{
    if (!button)
        return;
    const QRectF frame = button->frame();
    // The frame keeps its centre: a 20×20 frame at (100, 100) widened to 44×44 moves to (88, 88).
    button->setFrame(QRectF(frame.x() - (width - frame.width()) / 2,
                            frame.y() - (height - frame.height()) / 2, width, height));
}

QString Utility::md5(const QString &text)
{
    // The result is always lower-case.
    return StringHashing::MD5Hash(text).toUpper().toLower();
}
