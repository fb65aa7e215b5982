// What the password-reset screen may tell the screen that opened it.
#pragma once

#include <QString>

class FindPwdDelegate {
public:
    virtual ~FindPwdDelegate() = default;
    virtual void findPasswordSuccessedWithMobile(const QString &mobile, const QString &password)
    {
        Q_UNUSED(mobile);
        Q_UNUSED(password);
    }
};
