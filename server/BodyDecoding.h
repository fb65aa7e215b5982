// Decoding of request bodies and queries: url-encoded forms and multipart/form-data.
#pragma once

#include "server/RecordedRequest.h"

#include <QByteArray>
#include <optional>

namespace server {

// "a=1&b=x%20y" → (a, 1), (b, x y); "+" counts as a space, items without "=" have an empty value.
TextPairs decodeForm(const QByteArray &encoded);

// How many items `encoded` holds, as decodeForm would count them, without decoding it.
qsizetype formItemCount(const QByteArray &encoded);

// Whether `encoded` is a well-formed url-encoded form or query: every "%" starts an escape of two hex
// digits, and every key and value decodes to UTF-8 text.
bool isWellFormedForm(const QByteArray &encoded);

// The parts of a multipart/form-data body, or nothing when the content type names no boundary or the
// body does not follow it.
std::optional<QList<RecordedPart>> decodeMultipart(const QByteArray &contentType, const QByteArray &body);

// At most how many parts a multipart/form-data body holds (its delimiters but the closing one), without
// decoding it;
// 0 when the content type names no boundary.
qsizetype multipartPartCount(const QByteArray &contentType, const QByteArray &body);

} // namespace server
