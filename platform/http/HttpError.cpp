/*
 * Builds HttpError values in the transport domain. One builder takes a transport code and gives a
 * fixed readable description per code. The other takes an HTTP status outside the answered range.
 */
#include "platform/http/HttpError.h"

namespace pf {

HttpError HttpError::transport(Code code, const QString &detail)
{
    HttpError error;
    error.domain = kTransportDomain;
    error.code = code;
    switch (code) {
    case BadUrl:
        error.description = QStringLiteral("无效的网址。");
        break;
    case TimedOut:
        error.description = QStringLiteral("请求超时。");
        break;
    case CannotConnect:
        error.description = QStringLiteral("未能连接到服务器。");
        break;
    case ConnectionLost:
        error.description = QStringLiteral("网络连接已中断。");
        break;
    case NotConnected:
        error.description = QStringLiteral("似乎已断开与互联网的连接。");
        break;
    case BadStatus:
    case Unknown:
        error.description = QStringLiteral("网络请求失败。");
        break;
    }
    // A non-empty detail is appended in full-width parentheses after the fixed description.
    if (!detail.isEmpty())
        error.description += QStringLiteral("（") + detail + QStringLiteral("）");
    return error;
}

HttpError HttpError::badStatus(int status)
{
    HttpError error;
    error.domain = kTransportDomain;
    error.code = BadStatus;
    error.status = status;
    // The status is kept as a number in `status` and is also written into the text, for example
    // 404.
    error.description = QStringLiteral("请求失败：服务器返回状态 %1。").arg(status);
    return error;
}

} // namespace pf
