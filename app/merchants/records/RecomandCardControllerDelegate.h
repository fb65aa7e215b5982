// What the opener of the recommended card hears: the member joined the merchant. The screens that open
// it by name hand themselves over as the named value "delegate" of this type.
#pragma once

#include <QMetaType>

class RecomandCardControllerDelegate {
public:
    virtual ~RecomandCardControllerDelegate() = default;
    virtual void addMemberCardSuccess() {}
};

Q_DECLARE_METATYPE(RecomandCardControllerDelegate *)
