#include "platform/foundation/JpegCheck.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared
#include <jpeglib.h>

namespace pf {

namespace {

// libjpeg's error manager, which counts the warnings and leaves the decoding by a jump on an error
// instead of ending the program.
struct ErrorManager {
    jpeg_error_mgr base; // first, so that the library's pointer to it points to the whole
    std::jmp_buf leave;
    int warnings;
};

ErrorManager &managerOf(j_common_ptr info)
{
    return *reinterpret_cast<ErrorManager *>(info->err);
}

void leaveOnError(j_common_ptr info)
{
    std::longjmp(managerOf(info).leave, 1);
}

// Level -1 is a warning (corrupt data the library goes on past); the others trace the decoding.
void countWarning(j_common_ptr info, int level)
{
    if (level < 0)
        ++managerOf(info).warnings;
}

void writeNothing(j_common_ptr) {}

// Decodes the whole picture. Nothing here has a destructor, so the jump from an error skips none.
JpegCheck::Verdict decode(const unsigned char *data, unsigned long size, int largestSide)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveOnError;
    errors.base.emit_message = countWarning;
    errors.base.output_message = writeNothing;
    if (setjmp(errors.leave)) {
        jpeg_destroy_decompress(&info);
        return JpegCheck::Verdict::Broken;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    JpegCheck::Verdict verdict = JpegCheck::Verdict::Broken;
    if (errors.warnings == 0 &&
        (info.image_width > JDIMENSION(largestSide) || info.image_height > JDIMENSION(largestSide))) {
        verdict = JpegCheck::Verdict::TooLarge;
    } else if (errors.warnings == 0) {
        jpeg_start_decompress(&info);
        JSAMPARRAY rows =
            info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                   info.output_width * info.output_components, info.rec_outbuf_height);
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, rows, info.rec_outbuf_height);
        jpeg_finish_decompress(&info);
        if (errors.warnings == 0)
            verdict = JpegCheck::Verdict::Whole;
    }
    jpeg_destroy_decompress(&info);
    return verdict;
}

} // namespace

JpegCheck::Verdict JpegCheck::check(const QByteArray &bytes, int largestSide)
{
    if (bytes.isEmpty())
        return Verdict::Broken;
    return decode(reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size(),
                  largestSide);
}

} // namespace pf
