// Whether a JPEG file's bytes make a whole picture, as libjpeg decodes them: every scanline is decoded and
// the picture runs on to its end-of-image marker, and a picture the library finds corrupt or only warns
// about (data that ends before its end marker, coded data cut off by a marker, stray bytes between
// segments) is no whole picture, though the library would fill what is missing with grey and go on.
//
// The work is bounded before it is done, as libjpeg's own advice for pictures from outside goes: the size is
// read from the frame header first, so that a picture too large is turned away undecoded; the decoding
// stops at the first warning and at the scan after kScanLimit, since every scan of a progressive picture
// goes over all of it again, and a small file of many tiny scans would otherwise keep the decoder for
// seconds; and the library may hold no more memory than the declared size needs.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace pf {

class JpegCheck {
public:
    enum class Verdict { Whole, Broken, TooLarge };

    // The largest side JPEG itself allows: a bound that turns no picture away.
    static constexpr int kAnySide = 65500;
    static constexpr qint64 kAnyPixels = qint64(kAnySide) * kAnySide;

    // The most scans a picture may have: a camera's progressive picture has about ten, an encoder's
    // finest script a few dozen. A picture of more asks too much work, and is TooLarge.
    static constexpr int kScanLimit = 500;

    // What `bytes` are as a JPEG of at most `largestSide` pixels a side and `largestPixels` in all.
    static Verdict check(const QByteArray &bytes, int largestSide, qint64 largestPixels = kAnyPixels);
};

} // namespace pf
