#include "server/RecordedRequest.h"

namespace server {

namespace {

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
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace server
