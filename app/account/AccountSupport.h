// Small pieces the account screens share: reading replies, the app-wide HUD, the agreement site and the
// show-password look of a password field.
#pragma once

#include <QJsonObject>
#include <QRectF>
#include <QString>

namespace pf {
class Button;
class TextField;
} // namespace pf

class PVAppDelegate;

namespace account {

// The settings key of the agreement site's origin; the API server's origin when unset.
inline const QString kAgreementBaseUrlKey = QStringLiteral("HALVIO_AGREEMENT_BASE_URL");

// Text without surrounding white space and line ends.
QString trimmed(const QString &text);
// A non-empty reply whose "ok" reads as the integer 1.
bool isOk(const QJsonObject &reply);
// The agreement site's origin, without a trailing "/".
QString agreementBaseUrl();
// The user agreement page.
QString agreementUrl();

// The app delegate's HUD; nothing happens when there is no delegate.
PVAppDelegate *app();
void showLoading(const QString &text);
void hideLoading();
void hideLoadingWithSuc(const QString &text, double seconds);
void hideLoadingWithErr(const QString &text, double seconds);
void showSucMsg(const QString &text, double seconds);
void showErrMsg(const QString &text, double seconds);

// "隐藏密码" with plain text when `shown`, "显示密码" with secure entry otherwise.
void applyPasswordShown(pf::Button *button, pf::TextField *field, bool shown);
// A small square that shows a tick while selected.
void styleCheckBox(pf::Button *box);

// The form's pieces: a bordered text field, a plain text button and the wide main button.
pf::TextField *makeField(const QRectF &frame, const QString &placeholder);
pf::Button *makeTextButton(const QRectF &frame, const QString &title);
pf::Button *makeMainButton(const QRectF &frame, const QString &title);

} // namespace account
