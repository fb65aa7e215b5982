/*
 * Lookups and size accounting for one recorded request. Each lookup scans its list in order and
 * answers the first match, so a repeated key, header or part name yields its first value. byteSize
 * estimates the memory a record holds. cutTo makes a trimmed copy whose body and decoded fields
 * stay within a byte limit, flagging `cut` when anything shrank.
 */
#include "server/RecordedRequest.h"

namespace server {

namespace {

// The comparison is exact and case-sensitive. Returning nullopt lets a caller tell an absent key
// from one sent with an empty value.
std::optional<QString> lookup(const TextPairs &pairs, const QString &key)
{
    for (const auto &[name, value] : pairs) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> RecordedRequest::queryValue(const QString &key) const
{
    return lookup(query, key);
}

std::optional<QString> RecordedRequest::formValue(const QString &key) const
{
    return lookup(form, key);
}

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        // Header names are matched without regard to letter case, unlike query and form keys.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray RecordedRequest::partData(const QString &name) const
{
    for (const RecordedPart &part : parts) {
        if (part.name == name)
            return part.data;
    }
    return {};
}

qsizetype RecordedRequest::byteSize() const
{
    // Every item costs its texts and the bookkeeping around them (list entry, text headers, allocations).
    constexpr qsizetype kItemCost = 64;
    const auto pairsSize = [](const TextPairs &pairs) {
        qsizetype size = 0;
        for (const auto &[name, value] : pairs)
            size += kItemCost + (name.size() + value.size()) * qsizetype(sizeof(QChar));
        return size;
    };
    qsizetype size = method.size() + (path.size() + target.size()) * qsizetype(sizeof(QChar)) + body.size() +
                     pairsSize(query) + pairsSize(form);
    for (const auto &[name, value] : headers)
        size += kItemCost + name.size() + value.size();
    for (const RecordedPart &part : parts)
        size +=
            kItemCost +
            (part.name.size() + part.fileName.size() + part.contentType.size()) * qsizetype(sizeof(QChar)) +
            part.data.size();
    return size;
}

RecordedRequest RecordedRequest::cutTo(qsizetype limit) const
{
    RecordedRequest kept = *this;
    // The body has its own allowance, separate from the decoded fields. squeeze releases the
    // capacity the truncated array no longer uses.
    if (kept.body.size() > limit) {
        kept.body.truncate(limit);
        kept.body.squeeze();
        kept.cut = true;
    }
    // The decoded fields and parts share one allowance, taken in their order.
    qsizetype left = limit;
    for (auto &[name, value] : kept.form) {
        // `left` is in bytes while `room` is in QChars. With a limit of 10 and the form value
        // "abcdefg", room is 5, so the value keeps "abcde" and left drops to 0. Every later value
        // and part then gets room 0 and is emptied.
        const qsizetype room = std::max<qsizetype>(0, left / qsizetype(sizeof(QChar)));
        if (value.size() > room) {
            value.truncate(room);
            value.squeeze();
            kept.cut = true;
        }
        left -= value.size() * qsizetype(sizeof(QChar));
    }
    for (RecordedPart &part : kept.parts) {
        // Parts count raw bytes against whatever the form fields left over.
        const qsizetype room = std::max<qsizetype>(0, left);
        if (part.data.size() > room) {
            part.data.truncate(room);
            part.data.squeeze();
            kept.cut = true;
        }
        left -= part.data.size();
    }
    return kept;
}

} // namespace server
