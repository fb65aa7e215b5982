/*
 * Matches request paths against a route pattern, either exactly or, for a pattern ending "/{id}",
 * by its prefix and one more segment.
 */
#include "server/RoutePath.h"

namespace server {

namespace {
const QString kIdSegment = QStringLiteral("{id}");
}

RoutePath::RoutePath(const QString &pattern) : m_pattern(pattern)
{
    if (pattern.endsWith(u'/' + kIdSegment))
        m_prefix = pattern.chopped(kIdSegment.size());
}

bool RoutePath::matches(const QString &path) const
{
    if (m_prefix.isEmpty())
        return path == m_pattern;
    if (!path.startsWith(m_prefix))
        return false;
    // "/1.0/contribution/42/x" fails here, since the rest after the prefix, "42/x", holds a "/".
    return !QStringView(path).mid(m_prefix.size()).contains(u'/');
}

QString pathId(const RecordedRequest &request)
{
    return request.path.section(u'/', -1);
}

} // namespace server
