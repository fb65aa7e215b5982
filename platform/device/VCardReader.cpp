/*
 * Parses vCard text line by line: folded lines are joined, each line is split at its first colon
 * into a property name, with group and parameters dropped, and a value, and a Person is built
 * between BEGIN:VCARD and END. Only N (last, first and middle names) and TEL are read; other
 * properties and lines without a colon are skipped.
 */
#include "platform/device/VCardReader.h"

#include <QFile>

namespace pf {
namespace {

// Lines with folded continuations (a line starting with a space or tab) joined back.
QStringList unfoldedLines(const QString &text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Dropping the CR makes CRLF text split the same as LF text.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A leading space or tab on the very first line is kept as a line of its own, since there
        // is nothing to join it to.
        if (!lines.isEmpty() && (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))))
            lines.last() += line.mid(1);
        else
            lines << line;
    }
    return lines;
}

// Splits at unescaped separators and undoes the escapes \\, \; \, \n.
QStringList splitValue(const QString &value, QChar separator)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone trailing backslash is kept as it is; \n or \N becomes a newline and any other
        // escaped character stands for itself, so \; stays inside its part.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            parts.last() +=
                (next == QLatin1Char('n') || next == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : next;
        } else if (c == separator) {
            parts << QString();
        } else {
            parts.last() += c;
        }
    }
    return parts;
}

// The property name without group prefix and parameters ("item1.TEL;TYPE=CELL" → "TEL").
QString propertyName(const QString &head)
{
    QString name = head.section(QLatin1Char(';'), 0, 0);
    if (const auto dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
        name = name.mid(dot + 1);
    return name.trimmed().toUpper();
}

} // namespace

QList<Person> VCardReader::read(const QByteArray &bytes)
{
    QList<Person> people;
    bool inside = false;
    Person person;
    for (const QString &line : unfoldedLines(QString::fromUtf8(bytes))) {
        const auto colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = propertyName(line.left(colon));
        const QString value = line.mid(colon + 1);
        if (name == QLatin1String("BEGIN") &&
            value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            inside = true;
            person = Person();
        } else if (!inside) {
            continue;
        } else if (name == QLatin1String("END")) {
            people << person;
            inside = false;
        } else if (name == QLatin1String("N")) {
            const QStringList parts = splitValue(value, QLatin1Char(';'));
            person.lastName = parts.value(0);
            person.firstName = parts.value(1);
            person.middleName = parts.value(2);
        } else if (name == QLatin1String("TEL")) {
            // Splitting at QChar() and joining back only undoes escapes, e.g. 555\,1234 becomes
            // 555,1234.
            person.phoneNumbers << splitValue(value, QChar()).join(QString());
        }
    }
    return people;
}

QList<Person> VCardReader::readFile(const QString &path, bool *ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? read(file.readAll()) : QList<Person>();
}

} // namespace pf
