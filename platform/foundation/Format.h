// printf-style formatting into UTF-16 text, independent of the user's locale ("." is always the
// decimal point). Conversions: d i u x X o c f F e E g G s @ and %%, with the flags "-+ 0#", a width and
// a precision (numbers or "*"), and the length modifiers h hh l ll q z j t L, which change only how a
// negative number prints in u / x / X / o (32 bits without l, ll, q, z or j).
//
//   pf::format("%d %.2f %@", 12, 3.456, QJsonValue(true))  →  "12 3.46 1"
//
// "%2$@" takes the second argument (positions count from 1; the conversions after it go on from there).
// "%@" gives pf::describe() of any argument. Integers print in full whatever the length modifier; a
// C++ float prints like printf prints it (as a double). A missing argument prints as "(null)" for
// "%@" and "%s" and as 0 for numbers; an argument of the wrong kind is converted, never misread.
#pragma once

#include <QByteArray>
#include <QCborValue>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <initializer_list>
#include <type_traits>

namespace pf {

// A value that must not appear in a log in full: passwords, tokens, ID-card numbers.
struct Redacted {
    QString value;
};
// Prints only the first and last two characters of texts of 12 or more characters, "***" otherwise.
Redacted redacted(const QString &value);
QString maskedText(const QString &value);

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Real, Text, Value };

    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : m_kind(Kind::Signed), m_signed(v)
    {}
    template <
        typename T,
        std::enable_if_t<std::is_integral_v<T> && !std::is_signed_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : m_kind(Kind::Unsigned), m_unsigned(v)
    {}
    FormatArg(bool v) : m_kind(Kind::Signed), m_signed(v ? 1 : 0) {}
    template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : FormatArg(std::underlying_type_t<T>(v))
    {}
    FormatArg(double v) : m_kind(Kind::Real), m_real(v) {}
    FormatArg(float v) : m_kind(Kind::Real), m_real(v) {}
    FormatArg(const char *v) : m_kind(Kind::Text), m_text(v ? QString::fromUtf8(v) : QString()), m_null(!v) {}
    FormatArg(const QString &v) : m_kind(Kind::Text), m_text(v) {}
    FormatArg(QStringView v) : m_kind(Kind::Text), m_text(v.toString()) {}
    FormatArg(QLatin1String v) : m_kind(Kind::Text), m_text(v) {}
    FormatArg(QChar v) : m_kind(Kind::Text), m_text(v) {}
    FormatArg(const QByteArray &v) : m_kind(Kind::Value), m_variant(v) {}
    FormatArg(const QDateTime &v);
    FormatArg(const QUrl &v);
    FormatArg(const QJsonValue &v);
    FormatArg(const QJsonObject &v);
    FormatArg(const QJsonArray &v);
    FormatArg(const QCborValue &v);
    FormatArg(const QVariant &v);
    FormatArg(const Redacted &v) : m_kind(Kind::Text), m_text(maskedText(v.value)) {}

    Kind kind() const { return m_kind; }
    qint64 toSigned() const;
    quint64 toUnsigned() const;
    double toReal() const;
    // The "%@" text.
    QString toText() const;
    bool isNullText() const { return m_null; }

private:
    Kind m_kind;
    qint64 m_signed = 0;
    quint64 m_unsigned = 0;
    double m_real = 0;
    QString m_text;
    QVariant m_variant;
    bool m_null = false;
};

QString formatList(QStringView format, std::initializer_list<FormatArg> args);

template <typename... Args> QString format(const QString &format, const Args &...args)
{
    return formatList(format, {FormatArg(args)...});
}

template <typename... Args> QString format(const char *format, const Args &...args)
{
    return formatList(QString::fromUtf8(format), {FormatArg(args)...});
}

} // namespace pf
