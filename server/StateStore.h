// Where the server keeps what residents change (orders, payments, addresses, repairs, bookings, coupons,
// red packets, door grants, message reads), so that a restart keeps it: one SQLite database with a row
// per kind of state routes, the kind's saved state as JSON text, and a table of the pictures residents
// uploaded (avatars, photos), a row each by the address it is served at, its JPEG bytes as Base64, so
// that only a request that adds or drops a picture writes one. A database opened on a file outlives
// the program; without a file it lives in memory and starts from the sample seeds every run. A file is
// read whole before anything is written to it: one that does not is refused and left as it is. The file
// says the form that wrote it (see StateForms); one of an earlier form is converted once every row reads
// whole, after its bytes are kept beside it (see keepConversion).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace pf {
class SqliteDatabase;
}

namespace server {

class StateStore {
public:
    StateStore();
    ~StateStore();
    StateStore(const StateStore &) = delete;
    StateStore &operator=(const StateStore &) = delete;

    // The addresses of the kept pictures (see keepPicture) that the state row `kind` names in `document`.
    using PictureNames = std::function<QStringList(const QString &kind, const QJsonObject &document)>;

    // Opens `path` (created when absent; empty means a fresh database in memory) in place of the one
    // open now. A file that fails SQLite's integrity check, or that holds tables other than the store's
    // own, is refused, and so is one a part of which does not read whole: a state row whose document is
    // no UTF-8 or no JSON object, a picture that is no whole JPEG (see UploadedPicture) or whose bytes are
    // not the ones the digest in its address names, a picture a state row names (as `named` tells) that
    // the file does not hold, its table of pictures included. Whether each kind reads its row whole is
    // for the kinds to tell (see ApiServer::loadSamples); a file of a later form than this server's is
    // refused too. Nothing is written to a file that holds rows before the first save or the conversion
    // of its form (see keepConversion), the tables it lacks included. On failure the store is in memory
    // again and the error names the file and the part that does not read.
    QString open(const QString &path, const PictureNames &named = {});
    QString path() const { return m_path; }

    // The form of the file open (0: written before forms were numbered).
    int form() const { return m_form; }
    // Every row the file holds, by name.
    std::optional<QMap<QString, QJsonObject>> rows(QString *error);
    // Takes `rows`, the file's rows in today's form, in place of the file's until keepConversion writes
    // them: load and kinds answer them from then on, and the file is not touched.
    void stage(const QMap<QString, QJsonObject> &rows);
    // Writes the rows staged and today's form number in one transaction, after the file's bytes are
    // copied beside it, to `<file>.form-<its form>` (or the first of `….2`, `….3`, … not taken), which
    // `kept` names; nothing when nothing is staged. Answers why it could not (the copy not made, the file
    // held by another program, a write that failed), with the file untouched and no copy left beside it.
    QString keepConversion(QString *kept);

    // What was saved for `kind`, in this run or an earlier one on the same file.
    std::optional<QJsonObject> load(const QString &kind);
    // The kinds the database holds a row of, in order.
    QStringList kinds();
    // What the database holds for `kind` as this store last read or wrote it, without asking the file
    // (which another program may hold locked); nothing when it never read or wrote the kind.
    std::optional<QJsonObject> written(const QString &kind) const;
    // Writes each kind's state that differs from what was written last, all in one transaction: either
    // the file takes every one of them or none; answers an error (SQLite's, without the file's path) or "".
    // The pictures added and dropped since are written in the same transaction; a save that fails keeps
    // them for the next one.
    QString save(const QList<QPair<QString, QJsonObject>> &states);

    // Adds the picture `jpeg` under `path` (the address it is served at), or drops the one there, with
    // the next save; a save never made (the change taken back, see discardPictures) writes neither.
    void keepPicture(const QString &path, const QByteArray &jpeg);
    void dropPicture(const QString &path);
    // Forgets the pictures added and dropped since the last save.
    void discardPictures() { m_pictures.clear(); }
    // The picture under `path`, as the next save leaves it; nothing when there is none.
    std::optional<QByteArray> picture(const QString &path);

private:
    QString checkIntegrity();
    QString checkTables();
    // Reads the file's form; why it is not one this server reads, empty when it is.
    QString checkForm();
    std::optional<QStringList> firstColumn(const QString &sql, QString *error);
    // Why `table` does not have the columns `columns`, in order; empty when it does.
    QString checkColumns(const QString &table, const QStringList &columns);
    // Why a row of the file does not read whole (see open); empty when every one does.
    QString checkRows(const PictureNames &named);
    QString createTables();
    QString run(const QString &sql);
    // Writes the pictures added and dropped since the last save; answers SQLite's error or "".
    QString writePictures();

    std::unique_ptr<pf::SqliteDatabase> m_db;
    QString m_path;
    // Whether the file has both tables: a file that holds state gets what it lacks with its first save.
    bool m_tablesMade = false;
    QHash<QString, QJsonObject> m_written;              // what the database holds, as last read or written
    int m_form = 0;                                     // the form of the file open
    std::optional<QMap<QString, QJsonObject>> m_staged; // rows converted, not yet written
    // The pictures added (with their bytes) and dropped (without) since the last save, in order.
    QList<QPair<QString, std::optional<QByteArray>>> m_pictures;
};

} // namespace server
