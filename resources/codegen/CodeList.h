// The list of sample code pictures: one code a line, "<name> <text>", where the name is the picture's
// file name without ".png" (letters, digits, "-" and "_") and the text is the rest of the line, trimmed.
// A text in double quotes is taken as written between them (for codes of blanks). "{key}" in a text is
// replaced by the value given for that key (the hosts of the build). Blank lines and lines starting with
// "#" are skipped.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

struct CodeEntry {
    QString name;
    QString text;
};

class CodeList {
public:
    // The entries of `source`, in order; empty with `error` set ("line N: …") when a line is not an
    // entry, a name repeats or a key has no value.
    static QList<CodeEntry> parse(const QString &source, const QMap<QString, QString> &values,
                                  QString *error);
};
