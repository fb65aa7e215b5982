// The path a route answers: an exact path, or one whose last segment is "{id}", which matches any one
// segment there ("/1.0/contribution/{id}" answers "/1.0/contribution/42"), an empty one too
// ("/1.0/contribution/", which its route refuses in words as an id it does not have).
#pragma once

#include "server/RecordedRequest.h"

#include <QString>

namespace server {

class RoutePath {
public:
    RoutePath() = default;
    explicit RoutePath(const QString &pattern);

    bool matches(const QString &path) const;
    const QString &pattern() const { return m_pattern; }

private:
    QString m_pattern;
    QString m_prefix; // up to and with the "/" before "{id}"; empty for an exact path
};

// The id segment of a request answered by a route of an "{id}" path: its last path segment.
QString pathId(const RecordedRequest &request);

} // namespace server
