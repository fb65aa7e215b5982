/*
 * Opens, checks and writes the server's SQLite state file. open replaces the database and runs
 * integrity, tables, form and rows checks in that order, each only once the one before passed, and
 * falls back to an empty database in memory on any failure. Rows travel as compact JSON text per
 * kind. load records what it read in m_written and save writes only the kinds that differ from it,
 * updating it after commit. Pictures wait in m_pictures as an ordered log of adds and drops, read
 * newest first by picture() and replayed in the save's transaction. While rows are staged, load
 * and kinds answer from m_staged until keepConversion writes them.
 */
#include "server/StateStore.h"

#include "platform/foundation/SqliteDatabase.h"
#include "server/StateForms.h"
#include "server/UploadedPicture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

namespace server {

namespace {

// Answers one name when the file has a state table and none otherwise; checkForm and open use it
// to tell a new file from one that holds rows.
const QString kStateTable =
    QStringLiteral("select name from sqlite_master where type = 'table' and name = 'state'");

} // namespace

StateStore::StateStore() : m_db(std::make_unique<pf::SqliteDatabase>())
{
    // With an empty path the store starts in memory, with both tables and today's form number,
    // before any file is opened.
    open(QString());
}

StateStore::~StateStore() = default;

QString StateStore::open(const QString &path, const PictureNames &named)
{
    // Everything kept for the previous file (unsaved pictures, staged rows, what was read or
    // written) is dropped first, so none of it is saved into the new one.
    m_written.clear();
    m_pictures.clear();
    m_staged.reset();
    m_path = path;
    m_tablesMade = false;
    // Today's form until checkForm reads the file's own: a new file or a database in memory is
    // written in it.
    m_form = StateForms::current();
    QString error;
    if (m_db->open(path.isEmpty() ? QStringLiteral(":memory:") : path, &error)) {
        error = checkIntegrity();
        if (error.isEmpty())
            error = checkTables();
        if (error.isEmpty())
            error = checkForm();
        if (error.isEmpty())
            error = checkRows(named);
        // A new file gets its tables now; one that holds state gets the table of pictures it may lack with
        // the first save, so that one the kinds refuse when they read their rows (see ApiServer::loadSamples)
        // is left as it was.
        if (error.isEmpty()) {
            // An empty answer means no state table: only then are the tables made now, so
            // m_tablesMade stays false for a file that holds rows and save makes what it lacks.
            const std::optional<QStringList> state = firstColumn(kStateTable, &error);
            if (state && state->isEmpty()) {
                error = createTables();
                m_tablesMade = error.isEmpty();
            }
        }
        if (error.isEmpty())
            return {};
    }
    // The reason names the path before m_path is cleared; the database in memory that takes the
    // file's place keeps today's form so createTables numbers it, and its own errors are not part
    // of the answer.
    const QString reason = QStringLiteral("%1: %2").arg(path, error);
    m_path.clear();
    m_form = StateForms::current();
    m_db->open(QStringLiteral(":memory:"));
    m_tablesMade = createTables().isEmpty();
    return reason;
}

QString StateStore::checkForm()
{
    // A new file is of today's form, which createTables writes in it.
    QString error;
    const std::optional<QStringList> state = firstColumn(kStateTable, &error);
    if (!state)
        return error;
    if (state->isEmpty())
        return {};
    const std::optional<QStringList> form = firstColumn(QStringLiteral("pragma user_version"), &error);
    if (!form)
        return error;
    m_form = form->value(0).toInt();
    // Were today's form 3, a file of form 4 is refused here, while one of form 2 opens with m_form
    // 2, left for StateForms to convert.
    if (m_form > StateForms::current())
        return QStringLiteral(
                   "it is of the form %1, which a later server wrote (this one reads forms up to %2)")
            .arg(m_form)
            .arg(StateForms::current());
    return {};
}

// Reads the file even while rows are staged; a document that does not parse becomes an empty
// object here, which checkRows refuses at open before that.
std::optional<QMap<QString, QJsonObject>> StateStore::rows(QString *error)
{
    pf::SqliteStatement select =
        m_db->prepare(QStringLiteral("select kind, document from state order by kind"), error);
    if (!select.isValid())
        return std::nullopt;
    QMap<QString, QJsonObject> rows;
    pf::SqliteStatement::StepResult step;
    while ((step = select.step(error)) == pf::SqliteStatement::Row)
        rows.insert(select.textColumn(0), QJsonDocument::fromJson(select.bytesColumn(1)).object());
    if (step != pf::SqliteStatement::Done)
        return std::nullopt;
    return rows;
}

void StateStore::stage(const QMap<QString, QJsonObject> &rows)
{
    // A second call replaces the whole stage, not only the kinds it names.
    m_staged = rows;
}

QString StateStore::keepConversion(QString *kept)
{
    kept->clear();
    if (!m_staged)
        return {};
    QString error;
    // The file's rows as they are, so that a staged row equal to its row is not written again.
    const std::optional<QMap<QString, QJsonObject>> held = rows(&error);
    if (!held)
        return error;
    // The bytes as they were, beside the file, before anything is written to it.
    const QString base = QStringLiteral("%1.form-%2").arg(m_path).arg(m_form);
    QString copy = base;
    for (int n = 2; QFile::exists(copy); ++n)
        copy = QStringLiteral("%1.%2").arg(base).arg(n);
    QFile file(m_path);
    if (!file.copy(copy))
        return QStringLiteral("its bytes could not be kept in %1 first (%2)").arg(copy, file.errorString());
    // Another program holding the file for writing fails this at once (no busy wait is set).
    if (error = run(QStringLiteral("begin immediate")); !error.isEmpty()) {
        QFile::remove(copy);
        return QStringLiteral("it could not be taken for writing (%1)").arg(error);
    }
    // m_form is still the file's earlier form here, so createTables does not number the file; the
    // number is written below, in the same transaction as the rows.
    error = createTables();
    for (auto it = m_staged->constBegin(); it != m_staged->constEnd() && error.isEmpty(); ++it) {
        if (held->contains(it.key()) && held->value(it.key()) == it.value())
            continue;
        pf::SqliteStatement write = m_db->prepare(
            QStringLiteral("insert or replace into state (kind, document) values (?, ?)"), &error);
        if (write.isValid() && write.bindText(1, it.key(), &error))
            write.bindText(2, QString::fromUtf8(QJsonDocument(it.value()).toJson(QJsonDocument::Compact)),
                           &error);
        // A step that stops short without an error from SQLite still gets a message, so the loop
        // ends and the transaction is rolled back.
        if (error.isEmpty() && write.step(&error) != pf::SqliteStatement::Done && error.isEmpty())
            error = QStringLiteral("the row %1 was not written").arg(it.key());
    }
    if (error.isEmpty())
        error = run(QStringLiteral("pragma user_version = %1").arg(StateForms::current()));
    if (error.isEmpty())
        error = run(QStringLiteral("commit"));
    if (!error.isEmpty()) {
        // The copy goes with the rollback, so a failure leaves neither a changed file nor a file
        // beside it.
        run(QStringLiteral("rollback"));
        QFile::remove(copy);
        return QStringLiteral("it could not be written (%1)").arg(error);
    }
    // Clearing the stage sends load and kinds back to the file, which now holds what m_written
    // took from the staged rows.
    m_tablesMade = true;
    m_form = StateForms::current();
    m_staged.reset();
    *kept = copy;
    return {};
}

QString StateStore::checkIntegrity()
{
    QString error;
    pf::SqliteStatement check = m_db->prepare(QStringLiteral("pragma integrity_check"), &error);
    if (!check.isValid())
        return error;
    QStringList problems;
    pf::SqliteStatement::StepResult step;
    while ((step = check.step(&error)) == pf::SqliteStatement::Row)
        problems << check.textColumn(0);
    if (step != pf::SqliteStatement::Done)
        return error;
    // A sound file answers a single row "ok"; otherwise only the first problem SQLite lists is
    // named.
    if (problems == QStringList{QStringLiteral("ok")})
        return {};
    return QStringLiteral("the file is damaged (%1)").arg(problems.first());
}

// The first column of every row `sql` answers; nothing, with `error` set, when it cannot be read.
std::optional<QStringList> StateStore::firstColumn(const QString &sql, QString *error)
{
    // `error` is set by whichever of prepare or step fails.
    pf::SqliteStatement select = m_db->prepare(sql, error);
    if (!select.isValid())
        return std::nullopt;
    QStringList values;
    pf::SqliteStatement::StepResult step;
    while ((step = select.step(error)) == pf::SqliteStatement::Row)
        values << select.textColumn(0);
    if (step != pf::SqliteStatement::Done)
        return std::nullopt;
    return values;
}

QString StateStore::checkTables()
{
    // The server's file holds its tables and nothing else; a file of another program is left alone. A file
    // of an earlier run may not have the pictures' table yet, which is made then.
    QString error;
    // Names beginning sqlite_ are SQLite's own (the indexes of the primary keys) and are left out;
    // the order makes the comparison with the two lists allowed exact.
    const std::optional<QStringList> listed = firstColumn(
        QStringLiteral("select name from sqlite_master where name not like 'sqlite_%' order by name"),
        &error);
    if (!listed)
        return error;
    const QStringList &names = *listed;
    if (names.isEmpty())
        return {};
    if (names != QStringList{QStringLiteral("state")} &&
        names != QStringList{QStringLiteral("pictures"), QStringLiteral("state")})
        return QStringLiteral("not a state file of this server (it holds %1)")
            .arg(names.join(QStringLiteral(", ")));
    // Columns must match in name and in order, not only be present.
    error = checkColumns(QStringLiteral("state"), {QStringLiteral("kind"), QStringLiteral("document")});
    if (error.isEmpty() && names.contains(QStringLiteral("pictures")))
        error = checkColumns(QStringLiteral("pictures"), {QStringLiteral("path"), QStringLiteral("jpeg")});
    return error;
}

QString StateStore::checkColumns(const QString &table, const QStringList &columns)
{
    QString error;
    const std::optional<QStringList> names =
        firstColumn(QStringLiteral("select name from pragma_table_info('%1')").arg(table), &error);
    if (!names)
        return error;
    if (*names != columns)
        return QStringLiteral("not a state file of this server (its table %1 holds %2)")
            .arg(table, names->join(QStringLiteral(", ")));
    return {};
}

QString StateStore::checkRows(const PictureNames &named)
{
    // A row that does not read is never taken for a missing one: the seed would take its place and be
    // written over it, and the residents' changes it holds would be gone.
    QString error;
    const std::optional<QStringList> listed = firstColumn(
        QStringLiteral(
            "select name from sqlite_master where type = 'table' and name in ('state', 'pictures')"),
        &error);
    if (!listed)
        return error;
    const QStringList &names = *listed;
    if (!names.contains(QStringLiteral("state"))) // a new file
        return {};
    const bool hasPictures = names.contains(QStringLiteral("pictures"));
    QSet<QString> kept;
    // Pictures are checked first so that `kept` holds every address the file has before the state
    // rows that name them are read.
    if (hasPictures) {
        pf::SqliteStatement pictures =
            m_db->prepare(QStringLiteral("select path, jpeg from pictures order by path"), &error);
        if (!pictures.isValid())
            return error;
        pf::SqliteStatement::StepResult step;
        while ((step = pictures.step(&error)) == pf::SqliteStatement::Row) {
            const QString path = pictures.textColumn(0);
            // Aborting on a bad character refuses the row, where plain decoding would skip the
            // character and decode other bytes.
            const QByteArray::FromBase64Result jpeg = QByteArray::fromBase64Encoding(
                pictures.textColumn(1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!jpeg)
                return QStringLiteral("its picture %1 does not read (not Base64)").arg(path);
            if (const QString refusal = picture::refusal(*jpeg, QStringLiteral("图片")); !refusal.isEmpty())
                return QStringLiteral("its picture %1 does not read whole (%2)").arg(path, refusal);
            // Other bytes that decode (another picture, a bit flipped in the scan) are damage too: the
            // address would name bytes it does not serve.
            if (!picture::namesBytes(path.section(QLatin1Char('/'), -1), *jpeg))
                return QStringLiteral("its picture %1 does not read whole (its bytes are not the ones its "
                                      "address names)")
                    .arg(path);
            kept.insert(path);
        }
        if (step != pf::SqliteStatement::Done)
            return error;
    }
    pf::SqliteStatement states =
        m_db->prepare(QStringLiteral("select kind, document from state order by kind"), &error);
    if (!states.isValid())
        return error;
    pf::SqliteStatement::StepResult step;
    while ((step = states.step(&error)) == pf::SqliteStatement::Row) {
        const QString kind = states.textColumn(0);
        // The JSON parser would take bytes that are no UTF-8 for replacement characters, and the text
        // they stood for would be written over with them.
        const QByteArray bytes = states.bytesColumn(1);
        // Stateless, so the whole row is judged in one call; the decoded text is not used, only
        // whether decoding met an error.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] const QString decoded = utf8(bytes);
        if (utf8.hasError())
            return QStringLiteral("its state row %1 does not read (bytes that are no UTF-8)").arg(kind);
        QJsonParseError parse;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
        if (parse.error != QJsonParseError::NoError)
            return QStringLiteral("its state row %1 does not read (%2 at offset %3)")
                .arg(kind, parse.errorString())
                .arg(parse.offset);
        if (!document.isObject())
            return QStringLiteral("its state row %1 does not read (not a JSON object)").arg(kind);
        // Without `named` no row names a picture, and only the reading checks apply.
        for (const QString &path : named ? named(kind, document.object()) : QStringList()) {
            if (kept.contains(path))
                continue;
            return hasPictures ? QStringLiteral("its state row %1 names the picture %2, which its table "
                                                "pictures does not hold")
                                     .arg(kind, path)
                               : QStringLiteral("its state row %1 names the picture %2, but it has no table "
                                                "pictures")
                                     .arg(kind, path);
        }
    }
    if (step != pf::SqliteStatement::Done)
        return error;
    return {};
}

QString StateStore::createTables()
{
    // `if not exists` lets the same call serve a new file and one of an earlier run that has the
    // state table but not the pictures'.
    QString error = run(
        QStringLiteral("create table if not exists state (kind text primary key, document text not null)"));
    if (error.isEmpty())
        error = run(QStringLiteral(
            "create table if not exists pictures (path text primary key, jpeg text not null)"));
    // The form is written with the tables: a file that has them holds rows of this server's form from
    // its first save on (one of an earlier form has them already, and is numbered by its conversion).
    if (error.isEmpty() && m_form == StateForms::current())
        error = run(QStringLiteral("pragma user_version = %1").arg(StateForms::current()));
    return error;
}

std::optional<QJsonObject> StateStore::load(const QString &kind)
{
    // While rows are staged, a kind not staged answers nothing even when the file holds a row of
    // it.
    if (m_staged) {
        const auto staged = m_staged->constFind(kind);
        if (staged == m_staged->constEnd())
            return std::nullopt;
        m_written.insert(kind, *staged);
        return *staged;
    }
    pf::SqliteStatement select = m_db->prepare(QStringLiteral("select document from state where kind = ?"));
    // A kind without a row and a failed read both answer nothing; no error reaches the caller.
    if (!select.bindText(1, kind) || select.step() != pf::SqliteStatement::Row)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(select.textColumn(0).toUtf8());
    if (!document.isObject())
        return std::nullopt;
    // Recorded as read, so a save of the same state for this kind writes nothing.
    m_written.insert(kind, document.object());
    return document.object();
}

QStringList StateStore::kinds()
{
    // A QMap's keys come sorted, as the query below orders them by kind.
    if (m_staged)
        return m_staged->keys();
    QString error;
    // A read that fails answers an empty list.
    return firstColumn(QStringLiteral("select kind from state order by kind"), &error)
        .value_or(QStringList());
}

std::optional<QJsonObject> StateStore::written(const QString &kind) const
{
    const auto found = m_written.constFind(kind);
    if (found == m_written.constEnd())
        return std::nullopt;
    return *found;
}

QString StateStore::run(const QString &sql)
{
    QString error;
    pf::SqliteStatement statement = m_db->prepare(sql, &error);
    // Steps once: a statement that answers a row stops at Row and counts as failing, so run suits
    // statements that answer none.
    if (statement.isValid() && statement.step(&error) == pf::SqliteStatement::Done)
        return {};
    return error;
}

QString StateStore::save(const QList<QPair<QString, QJsonObject>> &states)
{
    QList<QPair<QString, QJsonObject>> changed;
    // A kind never read or written is always written, even when the file holds the same document.
    for (const auto &[kind, state] : states) {
        const auto written = m_written.constFind(kind);
        if (written == m_written.constEnd() || *written != state)
            changed.append({kind, state});
    }
    // No transaction is begun when there is nothing to write.
    if (changed.isEmpty() && m_pictures.isEmpty())
        return {};
    // "immediate" takes the write lock before anything is written, so a file held by another program
    // fails here, with nothing begun.
    if (const QString error = run(QStringLiteral("begin immediate")); !error.isEmpty())
        return error;
    // Made inside the transaction, so a save that fails leaves the file without the tables too.
    QString error = m_tablesMade ? QString() : createTables();
    for (const auto &[kind, state] : std::as_const(changed)) {
        if (!error.isEmpty())
            break;
        pf::SqliteStatement write = m_db->prepare(
            QStringLiteral("insert or replace into state (kind, document) values (?, ?)"), &error);
        // The failing call has set `error`, which stops the loop and rolls the save back.
        if (!write.isValid() || !write.bindText(1, kind, &error) ||
            !write.bindText(2, QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)),
                            &error) ||
            write.step(&error) != pf::SqliteStatement::Done)
            break;
    }
    // Pictures go in the same transaction as the rows that name them, so a row never lands without
    // its picture.
    if (error.isEmpty())
        error = writePictures();
    if (error.isEmpty())
        error = run(QStringLiteral("commit"));
    if (!error.isEmpty()) {
        // m_written and m_pictures are left as they were, so the next save tries the same kinds
        // and pictures again.
        run(QStringLiteral("rollback"));
        return error;
    }
    m_tablesMade = true;
    // m_written takes the new states only once the commit has succeeded.
    for (const auto &[kind, state] : std::as_const(changed))
        m_written.insert(kind, state);
    m_pictures.clear();
    return {};
}

QString StateStore::writePictures()
{
    QString error;
    // Replayed in the order made: a picture kept and then dropped under one path ends deleted, one
    // dropped and then kept ends written.
    for (const auto &[path, jpeg] : std::as_const(m_pictures)) {
        pf::SqliteStatement write =
            jpeg ? m_db->prepare(QStringLiteral("insert or replace into pictures (path, jpeg) values (?, ?)"),
                                 &error)
                 : m_db->prepare(QStringLiteral("delete from pictures where path = ?"), &error);
        if (!write.isValid() || !write.bindText(1, path, &error) ||
            (jpeg && !write.bindText(2, QString::fromLatin1(jpeg->toBase64()), &error)) ||
            write.step(&error) != pf::SqliteStatement::Done)
            return error;
    }
    return {};
}

void StateStore::keepPicture(const QString &path, const QByteArray &jpeg)
{
    m_pictures.append({path, jpeg});
}

void StateStore::dropPicture(const QString &path)
{
    m_pictures.append({path, std::nullopt});
}

std::optional<QByteArray> StateStore::picture(const QString &path)
{
    // Newest change first: after keepPicture(p, a) then dropPicture(p), this answers nothing
    // without asking the file.
    for (auto it = m_pictures.crbegin(); it != m_pictures.crend(); ++it) {
        if (it->first == path)
            return it->second;
    }
    pf::SqliteStatement select = m_db->prepare(QStringLiteral("select jpeg from pictures where path = ?"));
    if (!select.bindText(1, path) || select.step() != pf::SqliteStatement::Row)
        return std::nullopt;
    // Decoded without the abort flag; checkRows has already refused rows that are not Base64 when
    // the file was opened.
    return QByteArray::fromBase64(select.textColumn(0).toLatin1());
}

} // namespace server
