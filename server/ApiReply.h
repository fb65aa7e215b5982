// What the local API server answers to one request.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace server {

struct ApiReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType; // empty for an empty body
    int delayMs = 0;        // the reply is written this long after the request arrived
    bool held = false;      // the reply is written when ApiServer::releaseHeld names its path
    bool noStore = false;   // the client keeps no copy ("Cache-Control: no-store"): a page asked again
                            // is answered again, also when it is reached back in a browser's history
    // The page answered in place of this one, with status 500, when the change it tells of cannot be
    // kept (see ApiServer::useStateFile); empty for the server's own words.
    QString notKept{};

    static ApiReply json(const QJsonObject &object, int status = 200);
    static ApiReply json(const QJsonArray &array, int status = 200);
    static ApiReply text(const QString &text, int status = 200);
    // An HTML page made for the request, never kept ("no-store"): asked again, it is made again.
    static ApiReply page(const QString &html, int status = 200);
    static ApiReply empty(int status = 200);
    // {"result": result, "reason": reason}
    static ApiReply failure(int result, const QString &reason, int status = 200);

    ApiReply delayed(int ms) const;
    // Held back until the test releases it, so that replies reach the client in an order of its choosing
    // however the machine's load spreads the requests' arrivals.
    ApiReply heldBack() const;
};

} // namespace server
