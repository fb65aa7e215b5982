// The four request methods the transport sends.
#pragma once

#include <QByteArray>

namespace pf {

enum class HttpMethod { Get, Post, Put, Delete };

// "GET", "POST", "PUT" or "DELETE".
QByteArray httpMethodName(HttpMethod method);

} // namespace pf
