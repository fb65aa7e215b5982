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

    // The short-link host of the links the app hands out (a card's share link, the personal code); the
    // door host, which serves the short links, when unset.
    static inline const QString kShortLinkHostKey = QStringLiteral("HALVIO_SHORT_LINK_HOST");
    // The member-card platform's API base address (with its version folder "v1/"), from which its goods
    // pages are reached; "http://<member-card domain>/v1/" when unset.
    static inline const QString kMemberCardApiBaseKey = QStringLiteral("HALVIO_MEMBERCARD_API_BASE_URL");

    static QString doorHost();
    static QString shortLinkHost();
    static QString memberCardApiBase();
    static QString partnerHost();
    static QString memberCardDomain();
    // The link of the door code `code`: "http://<door host>/dr/<code>".
    static QString doorLink(const QString &code);
};
