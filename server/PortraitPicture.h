// The avatar a resident uploads: a JPEG picture of at most kSide pixels a side (the app sends its picture
// scaled to 1024 on the longer side) and kBytes bytes, checked by decoding it, and the name it is served
// under, which changes with its bytes so that a new picture gets a new address.
#pragma once

#include <QByteArray>
#include <QString>

namespace server::portrait {

inline constexpr int kSide = 1024;
inline constexpr qsizetype kBytes = 1024 * 1024;

// Why `bytes` is not taken as an avatar, in words for the resident; empty when it is.
QString refusal(const QByteArray &bytes);

// The name the picture `bytes` of the resident `userId` is served under: "<userId>-<digest>.jpg".
QString fileName(const QString &userId, const QByteArray &bytes);

} // namespace server::portrait
