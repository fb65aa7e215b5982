/*
 * Maps each HttpMethod to the method token written on the wire. A value outside the enum gives an
 * empty array.
 */
#include "platform/http/HttpMethod.h"

namespace pf {

QByteArray httpMethodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get:
        return QByteArrayLiteral("GET");
    case HttpMethod::Post:
        return QByteArrayLiteral("POST");
    case HttpMethod::Put:
        return QByteArrayLiteral("PUT");
    case HttpMethod::Delete:
        return QByteArrayLiteral("DELETE");
    }
    return {};
}

} // namespace pf
