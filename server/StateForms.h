// The forms of a state file, numbered. The file says which form wrote it (SQLite's user_version; 0 in a
// file written before forms were numbered, whose form is then unknown), and each change of a kind's row
// that its reading cannot take as it is, is one step from the form before: a field dropped, a value kept
// in another type, rows kept per number inside a shared row moved to each account's own, what an earlier
// server left undone made good. A file of an earlier form runs the steps after its number, in order; an
// unnumbered one runs every step, so each step leaves alone a file that already has its form (it drops a
// field only where present, moves per-number rows only where the shared row still holds them, gives back
// only what is still taken). Every other change of what a kind saves, a field added included, is a step
// too, an empty one where nothing is converted: the kind reads a field a row lacks as the value it starts
// with (see StateRowCheck), but the form number tells the file apart, and a start writes nothing to a file
// of today's form. Each form has a file in tests/server/earlier-states that its server wrote, and the
// newest one's start is checked to write nothing to it.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace server {

class StateForms {
public:
    // The form this server writes.
    static int current();

    // The rows of a state file by name ("<kind>" or "<kind>@<mobile>", see ApiServer::storeKey).
    using Rows = QMap<QString, QJsonObject>;

    // What the steps need to know of the samples: the default account's number and each sample
    // resident's name by number (as the property fees' seed names them).
    struct Samples {
        QString defaultMobile;
        QHash<QString, QString> names;
        // Each sample resident's user id by number (as the accounts' seed gives them).
        QHash<QString, QString> ids;
        // The id the repairs' seed gives the first record a resident files.
        qint64 firstRepairId = 1;
    };

    // `rows`, of the form `form`, in today's form.
    static void convert(Rows &rows, int form, const Samples &samples);
};

} // namespace server
