// Draws the sample code pictures of a code list into a folder: "<name>.png" for each entry, and
// "codes.json", the name → text of every picture, for the tests. Whatever else was in the folder is
// removed. Usage: halvio_codegen <codes.txt> <folder> [key=value...]
#include "platform/device/QrImageMaker.h"
#include "resources/codegen/CodeList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>

namespace {

// Prints the message to standard error and yields exit status 1 for main to return.
int failWith(const QString &message)
{
    std::fprintf(stderr, "halvio_codegen: %s\n", qPrintable(message));
    return 1;
}

// QSaveFile replaces the file only on commit, so a failed or short write leaves no partial file
// behind.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3)
        return failWith(QStringLiteral("usage: halvio_codegen <codes.txt> <output folder> [key=value...]"));

    QMap<QString, QString> values;
    // Each argument is split at its first '=', so "host=a=b" gives key "host" and value "a=b"; a
    // later repeat of a key replaces the earlier value.
    for (const QString &argument : arguments.mid(3)) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // -1 means no '=', 0 means an empty key; both are refused.
        if (equals <= 0)
            return failWith(argument + QStringLiteral(": not key=value"));
        values.insert(argument.left(equals), argument.mid(equals + 1));
    }

    QFile listFile(arguments.at(1));
    if (!listFile.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("cannot read ") + arguments.at(1));
    QString error;
    const QList<CodeEntry> entries = CodeList::parse(QString::fromUtf8(listFile.readAll()), values, &error);
    // The error is checked rather than the list, since a list of only comments and blank lines
    // parses to no entries without an error.
    if (!error.isEmpty())
        return failWith(arguments.at(1) + QStringLiteral(": ") + error);

    QDir output(arguments.at(2));
    // mkpath also succeeds when the folder exists, and here it recreates the folder just removed.
    if ((output.exists() && !output.removeRecursively()) || !QDir().mkpath(output.path()))
        return failWith(QStringLiteral("cannot empty ") + output.path());

    QJsonObject texts;
    for (const CodeEntry &entry : entries) {
        const QImage picture = pf::QrImageMaker::make(entry.text);
        // Pictures already written stay in the folder when a later entry fails.
        if (picture.isNull())
            return failWith(entry.name + QStringLiteral(": no QR code holds this text"));
        const QString path = output.filePath(entry.name + QStringLiteral(".png"));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "png") || !file.commit())
            return failWith(QStringLiteral("cannot write ") + path);
        texts.insert(entry.name, entry.text);
    }
    // codes.json is written only once every picture was, and holds the texts after placeholder
    // filling.
    if (!writeFile(output.filePath(QStringLiteral("codes.json")), QJsonDocument(texts).toJson()))
        return failWith(QStringLiteral("cannot write ") + output.filePath(QStringLiteral("codes.json")));
    return 0;
}
