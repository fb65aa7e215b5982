// The error value of a failed request: transport failures and statuses outside the answered range.
#pragma once

#include <QString>

namespace pf {

struct HttpError {
    // Codes of the transport's own domain; the values follow the phone platform's URL-loading errors.
    enum Code {
        Unknown = -1,
        BadUrl = -1000,
        TimedOut = -1001,
        CannotConnect = -1004,
        ConnectionLost = -1005,
        NotConnected = -1009,
        BadStatus = -1011,
    };

    static inline const QString kTransportDomain = QStringLiteral("pf.http");

    QString domain;
    int code = Unknown;
    QString description; // readable, shown to the user as it is
    int status = 0;      // the HTTP status when one was received (BadStatus), else 0

    static HttpError transport(Code code, const QString &detail = {});
    static HttpError badStatus(int status);
};

} // namespace pf
