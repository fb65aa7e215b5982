// JPEG files as phones write them and as a broken copy or a hostile sender leaves them, for the tests and
// benchmarks of what takes pictures. libjpeg, which writes some of them, stays in JpegFiles.cpp, a library
// of its own, so that its header's macros reach no other file.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace testsupport {

// A picture of `size` shaded from `colour` to white.
QImage shadedPicture(const QSize &size, const QColor &colour);

// That picture crossed by lines, so that its coded data has something to say all through its scan.
QImage detailedPicture(const QSize &size, const QColor &colour);

// A progressive JPEG, as Qt's writer makes one.
QByteArray progressiveJpeg(const QImage &picture);

// How a camera writes its JPEG: progressive or not, restart markers every `restartRows` rows of blocks
// (none at 0), an EXIF segment (APP1, without the JFIF one) and an ICC profile (APP2) when given.
struct CameraJpeg {
    bool progressive = false;
    int restartRows = 0;
    QByteArray exif;
    QByteArray icc;
};

// `picture` written by libjpeg as `how` says.
QByteArray cameraJpeg(const QImage &picture, const CameraJpeg &how);

// An EXIF segment's content as a phone writes it: the orientation, and a thumbnail, a JPEG of its own
// with its own end-of-image marker, in the second directory.
QByteArray exifWithThumbnail(const QByteArray &thumbnail);

// An ICC profile of sRGB, as a phone's pictures carry one.
QByteArray srgbProfile();

// `jpeg` (one scan) cut in the middle of its scan's coded data, with its end-of-image marker put back:
// every segment is complete and the file ends as a JPEG does, but half the picture is missing.
QByteArray cutInsideItsScan(const QByteArray &jpeg);

// A progressive grey JPEG of `size` in `scans` scans: its DC coefficients, then all its AC ones, whose scan
// (a dozen bytes: a flat picture's AC coefficients are one run of zero blocks) comes again and again. Each
// scan is valid and goes over every block of the picture, so the file is small and the decoding long.
QByteArray scanRepeatedJpeg(const QSize &size, int scans);

// `jpeg` with its frame header declaring `size`, whatever its coded data holds.
QByteArray declaringSize(const QByteArray &jpeg, const QSize &size);

} // namespace testsupport
