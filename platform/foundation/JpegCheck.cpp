#include "platform/foundation/JpegCheck.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared
#include <jpeglib.h>

namespace pf {

namespace {

// What libjpeg may hold beyond the coefficients of the picture's components: its tables, pools and the
// rows it decodes into.
constexpr long kMemoryBesideCoefficients = 16L * 1024 * 1024;
// The coefficients of the picture's components, at most four (a CMYK picture's), two bytes each a pixel.
constexpr long kCoefficientBytesPerPixel = 4 * 2;

// libjpeg's error manager and progress monitor, which leave the decoding by a jump on an error, on a
// warning and on a scan past the limit, instead of ending the program or going on.
struct Guard {
    jpeg_error_mgr errors; // first, so that the library's pointer to it points to the whole
    jpeg_progress_mgr progress;
    std::jmp_buf leave;
    volatile bool tooManyScans; // read after the jump
};

Guard &guardOf(j_common_ptr info)
{
    return *reinterpret_cast<Guard *>(info->err);
}

void leave(j_common_ptr info)
{
    std::longjmp(guardOf(info).leave, 1);
}

// Level -1 is a warning (corrupt data the library would go on past); the others trace the decoding.
void leaveOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        leave(info);
}

void writeNothing(j_common_ptr) {}

// Asked between rows of blocks and between segments while the library reads the coded data.
void leaveAfterTooManyScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > JpegCheck::kScanLimit) {
        guardOf(info).tooManyScans = true;
        leave(info);
    }
}

// Decodes the whole picture. Nothing here has a destructor, so the jump from an error skips none.
JpegCheck::Verdict decode(const unsigned char *data, unsigned long size, int largestSide,
                          qint64 largestPixels)
{
    jpeg_decompress_struct info{};
    Guard guard{};
    info.err = jpeg_std_error(&guard.errors);
    guard.errors.error_exit = leave;
    guard.errors.emit_message = leaveOnWarning;
    guard.errors.output_message = writeNothing;
    guard.progress.progress_monitor = leaveAfterTooManyScans;
    if (setjmp(guard.leave)) {
        jpeg_destroy_decompress(&info);
        return guard.tooManyScans ? JpegCheck::Verdict::TooLarge : JpegCheck::Verdict::Broken;
    }
    jpeg_create_decompress(&info);
    info.progress = &guard.progress;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    const qint64 pixels = qint64(info.image_width) * info.image_height;
    if (info.image_width > JDIMENSION(largestSide) || info.image_height > JDIMENSION(largestSide) ||
        pixels > largestPixels) {
        jpeg_destroy_decompress(&info);
        return JpegCheck::Verdict::TooLarge;
    }
    info.mem->max_memory_to_use = long(pixels) * kCoefficientBytesPerPixel + kMemoryBesideCoefficients;
    jpeg_start_decompress(&info);
    JSAMPARRAY rows =
        info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                               info.output_width * info.output_components, info.rec_outbuf_height);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, rows, info.rec_outbuf_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return JpegCheck::Verdict::Whole;
}

} // namespace

JpegCheck::Verdict JpegCheck::check(const QByteArray &bytes, int largestSide, qint64 largestPixels)
{
    if (bytes.isEmpty())
        return Verdict::Broken;
    return decode(reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size(),
                  largestSide, largestPixels);
}

} // namespace pf
