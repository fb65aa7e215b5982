/*
 * Reads sample route definitions. parseSampleRoutes turns one JSON text, a list of route objects,
 * into SampleRoutes, checking each entry's method, path, status, delay, form, fields and body.
 * loadSampleFolder runs it over each "*.json" file of a folder in name order. Both stop at the
 * first problem and report it as error text: a folder load then drops the files gathered so far,
 * so it yields every file or none. Each route's body becomes an ApiReply carrying its status, 200
 * when absent, and its delay.
 */
#include "server/SampleData.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace server {

namespace {

// The methods an entry may name, compared after "method" is upper-cased, so "get" passes as "GET".
const QStringList kMethods{QStringLiteral("GET"), QStringLiteral("POST"), QStringLiteral("PUT"),
                           QStringLiteral("DELETE")};

} // namespace

// Failure shows only as a non-empty *error, because an empty JSON array also yields an empty list;
// error is written unconditionally on any failure, so it must not be null.
QList<SampleRoute> parseSampleRoutes(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error =
            QStringLiteral("not JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString());
        return {};
    }
    if (!document.isArray()) {
        *error = QStringLiteral("expected a list of routes");
        return {};
    }
    QList<SampleRoute> routes;
    const QJsonArray entries = document.array();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // A non-object entry reads as an empty object and so is refused on its missing "method"
        // below.
        const QJsonObject entry = entries.at(i).toObject();
        const QString method = entry.value(QStringLiteral("method")).toString().toUpper();
        const QString path = entry.value(QStringLiteral("path")).toString();
        const QJsonValue status = entry.value(QStringLiteral("status"));
        const QJsonValue delay = entry.value(QStringLiteral("delay"));
        // Every message names the failing entry by its zero-based index, as in "route 2: ".
        const QString where = QStringLiteral("route %1: ").arg(i);
        if (!kMethods.contains(method)) {
            *error = where + QStringLiteral("\"method\" must be one of GET, POST, PUT, DELETE");
            return {};
        }
        if (!path.startsWith(QLatin1Char('/'))) {
            *error = where + QStringLiteral("\"path\" must start with \"/\"");
            return {};
        }
        // An absent status passes here and becomes 200 below; a present one must be a JSON number
        // from 100 to 599.
        if (!status.isUndefined() && (!status.isDouble() || status.toInt() < 100 || status.toInt() > 599)) {
            *error = where + QStringLiteral("\"status\" must be an HTTP status");
            return {};
        }
        // An absent delay passes, and its toInt at the end gives 0, so the reply then waits not at
        // all.
        if (!delay.isUndefined() && (!delay.isDouble() || delay.toInt() < 0)) {
            *error = where + QStringLiteral("\"delay\" must be a number of milliseconds");
            return {};
        }
        const QJsonValue formValue = entry.value(QStringLiteral("form"));
        TextPairs form;
        QJsonObject params;
        // A nested "params" object is split off into params; the remaining members must all be
        // texts and become the form's name-value pairs.
        if (!formValue.isUndefined()) {
            QJsonObject fields = formValue.toObject();
            const QJsonValue paramsValue = fields.value(QStringLiteral("params"));
            if (paramsValue.isObject()) {
                params = paramsValue.toObject();
                fields.remove(QStringLiteral("params"));
            }
            for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                form.append({it.key(), it.value().toString()});
            // A "form" that is not an object reads as an empty object, so only the isObject test
            // below refuses it.
            const bool texts = std::all_of(fields.constBegin(), fields.constEnd(),
                                           [](const QJsonValue &value) { return value.isString(); });
            if (!formValue.isObject() || !texts) {
                *error = where +
                         QStringLiteral("\"form\" must be an object of texts (\"params\" may be an object)");
                return {};
            }
        }
        const QJsonValue fieldsValue = entry.value(QStringLiteral("fields"));
        QStringList fields;
        for (const QJsonValue &field : fieldsValue.toArray())
            fields.append(field.toString());
        // A non-text entry becomes an empty name, so ["a", 3] is refused both by the empty-name
        // test and by the all-texts test.
        if (!fieldsValue.isUndefined() &&
            (!fieldsValue.isArray() || fields.size() != fieldsValue.toArray().size() ||
             fields.contains(QString()) ||
             !std::all_of(fieldsValue.toArray().cbegin(), fieldsValue.toArray().cend(),
                          [](const QJsonValue &value) { return value.isString(); }))) {
            *error = where + QStringLiteral("\"fields\" must be a list of field names");
            return {};
        }
        const int code = status.isUndefined() ? 200 : status.toInt();
        const QJsonValue body = entry.value(QStringLiteral("body"));
        ApiReply reply;
        // The body's JSON kind picks the reply: an object or list is sent as JSON, a text as text,
        // and null or absent as an empty reply; a number or boolean is refused.
        if (body.isObject())
            reply = ApiReply::json(body.toObject(), code);
        else if (body.isArray())
            reply = ApiReply::json(body.toArray(), code);
        else if (body.isString())
            reply = ApiReply::text(body.toString(), code);
        else if (body.isNull() || body.isUndefined())
            reply = ApiReply::empty(code);
        else {
            *error = where + QStringLiteral("\"body\" must be an object, a list, a text or null");
            return {};
        }
        reply.delayMs = delay.toInt();
        // Converting the method to Latin-1 bytes loses nothing, since only the four names in
        // kMethods get this far.
        routes.append(SampleRoute{method.toLatin1(), path, form, params, reply, fields});
    }
    return routes;
}

SampleLoad loadSampleFolder(const QString &folder)
{
    SampleLoad load;
    const QDir dir(folder);
    if (!dir.exists()) {
        load.error = QStringLiteral("sample folder %1 does not exist").arg(folder);
        return load;
    }
    // Only regular files matching "*.json", sorted by name; a folder with none gives no files and
    // no error.
    const QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            load.error = QStringLiteral("%1: %2").arg(path, file.errorString());
            // Clearing means a failed load carries no files, not even those read before the bad
            // one.
            load.files.clear();
            return load;
        }
        QString error;
        QList<SampleRoute> routes = parseSampleRoutes(file.readAll(), &error);
        if (!error.isEmpty()) {
            load.error = QStringLiteral("%1: %2").arg(path, error);
            load.files.clear();
            return load;
        }
        load.files.append(SampleFile{path, std::move(routes)});
    }
    return load;
}

} // namespace server
