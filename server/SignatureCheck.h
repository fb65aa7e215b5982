// Checks the signature the app puts on every API path:
//   <path>(?|&)key=<key>&ts=<ts>&ve=1.0.0&sign=<md5hex(<everything before "&sign="> + "&secret=" + secret)>
// Parameters a GET appends after the signature are not covered by it.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace server {

struct ApiCredentials {
    QString key;
    QString secret;
};

class SignatureCheck {
public:
    static inline const QString kVersion = QStringLiteral("1.0.0");

    explicit SignatureCheck(const ApiCredentials &builtIn);

    // Accepts signatures made with this pair too (a pair the key exchange issued).
    void accept(const ApiCredentials &credentials);

    // Refuses a ts further than `seconds` from `now()`; without a window the ts is not compared.
    void setClockWindow(std::optional<int> seconds, std::function<qint64()> now);

    // Empty when `target` (path and query as sent) carries a valid signature, else why it does not.
    QString refusal(const QString &target) const;

    // The lower-case hex MD5 signature of `signedText` (the target up to "&sign=") with `secret`.
    static QString signatureOf(const QString &signedText, const QString &secret);

private:
    QString refusalOf(const QString &signedText, const QString &sign) const;

    QHash<QString, QString> m_secrets; // key → secret
    std::optional<int> m_window;
    std::function<qint64()> m_now;
};

} // namespace server
