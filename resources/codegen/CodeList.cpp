/*
 * Parses a code list line by line into entries, filling each text's placeholders from the given
 * values; the first bad line stops the parse and returns an empty list with the error set.
 */
#include "resources/codegen/CodeList.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// "{key}" → its value; false with `error` set when a key has none.
bool fill(QString &text, const QMap<QString, QString> &values, QString *error)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QString filled;
    qsizetype from = 0;
    // The result is built from the pieces between matches, so a value that itself holds "{x}" is
    // not expanded again. Example: "a{k}b" with k=X matches at 1, gives "a"+"X" and from=4, and
    // the tail "b" is appended below.
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString key = match.captured(1);
        if (!values.contains(key)) {
            *error = QStringLiteral("no value for {") + key + QStringLiteral("}");
            // On a missing key the text is left as it was.
            return false;
        }
        filled += text.mid(from, match.capturedStart() - from) + values.value(key);
        from = match.capturedEnd();
    }
    text = filled + text.mid(from);
    return true;
}

} // namespace

QList<CodeEntry> CodeList::parse(const QString &source, const QMap<QString, QString> &values, QString *error)
{
    static const QRegularExpression entryLine(QStringLiteral("^([A-Za-z0-9_-]+)\\s+(.*)$"));
    QList<CodeEntry> entries;
    QSet<QString> names;
    const QStringList lines = source.split(QLatin1Char('\n'));
    // i counts every line, skipped ones too, so "line i+1" in an error names the line as it stands
    // in the source.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fail = [&](const QString &what) {
            *error = QStringLiteral("line %1: ").arg(i + 1) + what;
            return QList<CodeEntry>();
        };
        const QRegularExpressionMatch match = entryLine.match(line);
        if (!match.hasMatch())
            return fail(QStringLiteral("not \"<name> <text>\""));
        CodeEntry entry{match.captured(1), match.captured(2)};
        // Quotes are stripped only when they open and close the text, so "\"\"" gives an empty
        // text, while a lone quote stays as written.
        if (entry.text.size() >= 2 && entry.text.startsWith(QLatin1Char('"')) &&
            entry.text.endsWith(QLatin1Char('"')))
            entry.text = entry.text.mid(1, entry.text.size() - 2);
        // The name is recorded only after its text filled, so a failing line adds nothing.
        if (names.contains(entry.name))
            return fail(QStringLiteral("the name ") + entry.name + QStringLiteral(" is taken"));
        QString fillError;
        if (!fill(entry.text, values, &fillError))
            return fail(fillError);
        names.insert(entry.name);
        entries << entry;
    }
    return entries;
}
