/*
 * Makes JPEG files for tests in two ways and then edits finished files byte by byte. Qt's image
 * writer makes the progressive one; `compressed` drives libjpeg from creation to destruction for
 * the camera-style and scan-repeated files, letting each caller change settings before compression
 * starts and write markers right after. The byte editors find markers by their first or last
 * occurrence, and each returns an empty array when a marker it needs is missing.
 */
#include "tests/support/JpegFiles.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDataStream>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio> // jpeglib.h needs FILE declared
#include <cstdlib>
#include <functional>
#include <jpeglib.h>

namespace testsupport {

namespace {

// Compresses a picture of `size` whose row y `row` gives, in `space` with `components` components: `setUp`
// changes libjpeg's defaults before compressing starts, `markers` writes markers once it has.
QByteArray compressed(const QSize &size, int components, J_COLOR_SPACE space,
                      const std::function<void(jpeg_compress_struct &)> &setUp,
                      const std::function<void(jpeg_compress_struct &)> &markers,
                      const std::function<const uchar *(int y)> &row)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long written = 0;
    // libjpeg allocates and grows `out` itself and sets `out` and `written` when compression
    // finishes, which is why the buffer is copied and then released with std::free below.
    jpeg_mem_dest(&info, &out, &written);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on `in_color_space`, so they come after it; `setUp` comes after the
    // defaults so that its changes win.
    jpeg_set_defaults(&info);
    setUp(info);
    // TRUE writes a full set of tables. libjpeg takes extra markers only between starting and the
    // first scanline, which is where `markers` runs.
    jpeg_start_compress(&info, TRUE);
    markers(info);
    for (int y = 0; y < size.height(); ++y) {
        // libjpeg's row type is not const, but compression only reads the row.
        JSAMPROW line = const_cast<JSAMPROW>(row(y));
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied before the buffer that libjpeg allocated is freed.
    const QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(written));
    std::free(out);
    return bytes;
}

} // namespace

QImage shadedPicture(const QSize &size, const QColor &colour)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, colour);
    shade.setColorAt(1, Qt::white);
    painter.fillRect(picture.rect(), shade);
    painter.end();
    return picture;
}

QImage detailedPicture(const QSize &size, const QColor &colour)
{
    QImage picture = shadedPicture(size, colour);
    QPainter painter(&picture);
    // A line every 7 pixels runs from (x, 0) to (width − x, height), so every line crosses the
    // centre. With a width of 100, x = 49 draws from (49, 0) to (51, height).
    for (int x = 0; x < size.width(); x += 7)
        painter.drawLine(x, 0, size.width() - x, size.height());
    painter.end();
    return picture;
}

QByteArray progressiveJpeg(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(90);
    // Gives an empty array when the writer fails, for instance when no JPEG plugin is present.
    return writer.write(picture) ? bytes : QByteArray();
}

QByteArray cameraJpeg(const QImage &picture, const CameraJpeg &how)
{
    // RGB888 stores three bytes per pixel in R, G, B order, which matches JCS_RGB with 3
    // components, so scan lines are passed as they are.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    return compressed(
        rgb.size(), 3, JCS_RGB,
        [&how](jpeg_compress_struct &info) {
            jpeg_set_quality(&info, 90, TRUE);
            if (how.progressive)
                jpeg_simple_progression(&info);
            info.restart_in_rows = how.restartRows;
            // The JFIF APP0 segment is written only when no EXIF APP1 takes its place.
            info.write_JFIF_header = how.exif.isEmpty();
        },
        [&how](jpeg_compress_struct &info) {
            if (!how.exif.isEmpty())
                jpeg_write_marker(&info, JPEG_APP0 + 1,
                                  reinterpret_cast<const JOCTET *>(how.exif.constData()),
                                  unsigned(how.exif.size()));
            if (!how.icc.isEmpty())
                jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET *>(how.icc.constData()),
                                       unsigned(how.icc.size()));
        },
        [&rgb](int y) { return rgb.constScanLine(y); });
}

QByteArray exifWithThumbnail(const QByteArray &thumbnail)
{
    QByteArray tiff;
    QDataStream out(&tiff, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    const auto entry = [&out](quint16 tag, quint16 type, quint32 value) {
        out << tag << type << quint32(1);
        if (type == 3) // a short sits in the first half of the value's four bytes
            out << quint16(value) << quint16(0);
        else
            out << value;
    };
    // Worked layout: the 8-byte header, then the first directory at 8 (count 2 + one 12-byte entry
    // + next offset 4) ends at 26; the second directory (2 + 24 + 4) ends at 56, where the
    // thumbnail starts.
    constexpr quint32 kSecondDirectory = 8 + 2 + 12 + 4;
    constexpr quint32 kThumbnail = kSecondDirectory + 2 + 2 * 12 + 4;
    out.writeRawData("MM", 2);
    // 42 marks a TIFF file; 8 is where the first directory starts.
    out << quint16(42) << quint32(8);
    out << quint16(1);
    entry(0x0112, 3, 6); // orientation: turned right
    out << kSecondDirectory;
    out << quint16(2);
    entry(0x0201, 4, kThumbnail);
    entry(0x0202, 4, quint32(thumbnail.size()));
    // A next-directory offset of 0 ends the chain.
    out << quint32(0);
    // Offsets count from "MM", so the six-byte "Exif" prefix shifts none of them.
    return QByteArray("Exif\0\0", 6) + tiff + thumbnail;
}

QByteArray srgbProfile()
{
    return QColorSpace(QColorSpace::SRgb).iccProfile();
}

QByteArray cutInsideItsScan(const QByteArray &jpeg)
{
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    if (scan < 0 || !jpeg.endsWith("\xFF\xD9"))
        return {};
    // The SOS length counts its own two bytes but not the marker, so `data` is the first byte of
    // coded data.
    const qsizetype data = scan + 2 + (quint8(jpeg.at(scan + 2)) << 8 | quint8(jpeg.at(scan + 3)));
    // Halfway between the coded data and the final FF D9: with data at 600 in a 1002-byte file,
    // cut = 600 + 400 / 2 = 800.
    qsizetype cut = data + (jpeg.size() - 2 - data) / 2;
    while (quint8(jpeg.at(cut - 1)) == 0xFF) // not between a 0xFF and what it stands with
        --cut;
    return jpeg.first(cut) + QByteArray("\xFF\xD9");
}

QByteArray scanRepeatedJpeg(const QSize &size, int scans)
{
    // All DC coefficients, then all AC ones, each at full precision, so that the AC scan may come again:
    // it sets what it sets to the same values, and the progression stays one the decoder takes.
    const jpeg_scan_info script[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
    // Each row is the same mid-grey row, so the picture is flat.
    const QByteArray grey(size.width(), char(128));
    const QByteArray jpeg = compressed(
        size, 1, JCS_GRAYSCALE,
        [&script](jpeg_compress_struct &info) {
            info.scan_info = script;
            info.num_scans = 2;
        },
        [](jpeg_compress_struct &) {},
        [&grey](int) { return reinterpret_cast<const uchar *>(grey.constData()); });
    // The last SOS is the AC scan, which runs up to the end-of-image marker.
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA");
    if (lastScan < 0 || !jpeg.endsWith("\xFF\xD9"))
        return {};
    const QByteArray scan = jpeg.sliced(lastScan).chopped(2);
    // The file already holds two scans, so scans − 2 extra copies give `scans` in all; with 5, the
    // file is DC, AC, AC, AC, AC. A count below 2 leaves the two scans as they are.
    return jpeg.chopped(2) + scan.repeated(scans - 2) + QByteArray("\xFF\xD9");
}

QByteArray declaringSize(const QByteArray &jpeg, const QSize &size)
{
    QByteArray declaring = jpeg;
    // The baseline frame marker is tried first, then the progressive one; only the first one found
    // is rewritten.
    for (const char *frame : {"\xFF\xC0", "\xFF\xC2"}) {
        const qsizetype at = declaring.indexOf(frame);
        if (at < 0)
            continue;
        // The frame header: its length (2), precision (1), height (2), width (2).
        declaring[at + 5] = char(size.height() >> 8);
        // char() keeps the low byte: a height of 300 is written as 0x01, 0x2C.
        declaring[at + 6] = char(size.height());
        declaring[at + 7] = char(size.width() >> 8);
        declaring[at + 8] = char(size.width());
        return declaring;
    }
    // The file has neither frame header.
    return {};
}

} // namespace testsupport
