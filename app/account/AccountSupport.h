// Small pieces the account screens share: reading replies, the agreement site, the show-password look of
// a password field and the form's controls.
#pragma once

#include "app/common/AppEnvironment.h"

#include <QJsonObject>
#include <QRectF>
#include <QString>

namespace pf {
class Button;
class TextField;
} // namespace pf

namespace account {

inline const QString &kAgreementBaseUrlKey = AppEnvironment::kAgreementBaseUrlKey;

// Text without surrounding white space and line ends.
QString trimmed(const QString &text);
// A non-empty reply whose "ok" reads as the integer 1.
bool isOk(const QJsonObject &reply);
// The agreement site's origin, without a trailing "/".
QString agreementBaseUrl();
// The user agreement page.
QString agreementUrl();

// "隐藏密码" with plain text when `shown`, "显示密码" with secure entry otherwise.
void applyPasswordShown(pf::Button *button, pf::TextField *field, bool shown);
// A small square that shows a tick while selected.
void styleCheckBox(pf::Button *box);

// The form's pieces: a bordered text field, a plain text button and the wide main button.
pf::TextField *makeField(const QRectF &frame, const QString &placeholder);
pf::Button *makeTextButton(const QRectF &frame, const QString &title);
pf::Button *makeMainButton(const QRectF &frame, const QString &title);

} // namespace account
