// The hosts of the codes the app recognises when scanned: the door short links, the partner platform
// and the member-card platform. Each is a setting whose default is the build's configuration; the
// generator of the sample code pictures uses the same values.
#pragma once

#include <QString>

class ScanHosts {
public:
    static inline const QString kDoorHostKey = QStringLiteral("HALVIO_DOOR_HOST");
    static inline const QString kPartnerHostKey = QStringLiteral("HALVIO_PARTNER_HOST");
    static inline const QString kMemberCardDomainKey = QStringLiteral("HALVIO_MEMBERCARD_DOMAIN");

    static QString doorHost();
    static QString partnerHost();
    static QString memberCardDomain();
    // The link of the door code `code`: "http://<door host>/dr/<code>".
    static QString doorLink(const QString &code);
};
