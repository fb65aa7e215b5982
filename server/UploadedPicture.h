// The pictures residents upload: the avatar, the photos of their reports and the pictures their web pages
// send. Each is a JPEG of at most kSide pixels a side (the app sends its pictures scaled to 1024 on the
// longer side at most) and kBytes bytes that libjpeg decodes whole (`pf::JpegCheck`): its size is read from
// its frame header before it is decoded, a picture the library finds corrupt or warns about, such as one
// cut short (which the decoder would fill with grey and take), is refused, and so is one of more scans than
// a camera writes, which is refused as too large after a bounded part of its decoding: the check of the
// worst such picture holds the server's other requests for some tens of milliseconds (bench_foundation).
#pragma once

#include <QByteArray>
#include <QString>

namespace server::picture {

inline constexpr int kSide = 1024;
inline constexpr qsizetype kBytes = 1024 * 1024;

// Why `bytes` is not taken as `what` ("头像", "照片", "图片": what the words name), in words for the
// resident; empty when it is.
QString refusal(const QByteArray &bytes, const QString &what);

// A name for the picture `bytes` of `owner` (a user id and whatever tells his pictures apart) that changes
// with its bytes, so that a new picture gets a new address and none can be guessed:
// "<owner>-<digest>.jpg".
QString fileName(const QString &owner, const QByteArray &bytes);
// Whether `name`, a name fileName gave, carries the digest of `bytes`: a kept picture whose bytes changed
// since does not.
bool namesBytes(const QString &name, const QByteArray &bytes);

} // namespace server::picture
