// The error value of a failed request: transport failures and statuses outside the answered range, and
// the failures the API client finds in an answered body, told apart by their kind.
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

    // What went wrong. The transport gives Transport; the API client's screening of an answered body
    // gives the others, so a caller decides by the kind and never by the text.
    enum class Kind {
        Transport,     // no connection, refused, unknown host, TLS, a status outside the answered range
        Refused,       // a dictionary with a non-zero "result": the server answered no
        ServerCode,    // a dictionary with a numeric "code"
        NotDictionary, // JSON that is not a dictionary
        NotJson,       // a body that is not JSON
        EmptyBody,     // an answered request with no body
        Client,        // another failure the client itself made of an answered request
    };

    static inline const QString kTransportDomain = QStringLiteral("pf.http");

    QString domain;
    int code = Unknown;
    QString description; // readable, shown to the user as it is
    int status = 0;      // the HTTP status when one was received (BadStatus), else 0
    Kind kind = Kind::Transport;

    // Whether the server answered the request and the answer was read (a refusal or a coded failure).
    bool isServerAnswer() const { return kind == Kind::Refused || kind == Kind::ServerCode; }

    static HttpError transport(Code code, const QString &detail = {});
    static HttpError badStatus(int status);
};

} // namespace pf
