// Whether a JPEG file's bytes make a whole picture, as libjpeg decodes them: every scanline is decoded and
// the picture runs on to its end-of-image marker, and a picture the library finds corrupt or only warns
// about (data that ends before its end marker, coded data cut off by a marker, stray bytes between
// segments) is no whole picture, though the library would fill what is missing with grey and go on. The
// size is read from the frame header first, so that a picture too large is turned away undecoded.
#pragma once

#include <QByteArray>

namespace pf {

class JpegCheck {
public:
    enum class Verdict { Whole, Broken, TooLarge };

    // The largest side JPEG itself allows: a bound that turns no picture away.
    static constexpr int kAnySide = 65500;

    // What `bytes` are as a JPEG of at most `largestSide` pixels a side.
    static Verdict check(const QByteArray &bytes, int largestSide);
};

} // namespace pf
