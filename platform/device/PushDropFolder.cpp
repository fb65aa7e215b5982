/*
 * Turns each "*.json" file in a watched folder into one delivered payload. The constructor makes
 * the folder and connects the watcher's directory-change signal to collect(). collect() goes
 * through the files in name order and, for each one, deletes and delivers it, renames it to
 * ".rejected", or leaves it for a later pass.
 */
#include "platform/device/PushDropFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace pf {

PushDropFolder::PushDropFolder(const QString &folder, std::function<void(const QJsonObject &)> deliver,
                               QObject *parent)
    : QObject(parent), m_folder(folder), m_deliver(std::move(deliver))
{
    // The folder is made before addPath, because the watcher cannot watch a directory that does
    // not exist.
    QDir().mkpath(m_folder);
    m_watcher.addPath(m_folder);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { collect(); });
}

int PushDropFolder::collect()
{
    int delivered = 0;
    const QDir dir(m_folder);
    // Name order makes "1.json" arrive before "2.json" within one pass.
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        QFile file(path);
        // An unreadable file is skipped and tried again on the next change.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        file.close();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        // A writer may not have finished the file yet: wait for its next change.
        if (bytes.isEmpty())
            continue;
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            // Any earlier "<name>.rejected" is removed first, because QFile::rename does not
            // overwrite an existing file.
            QFile::remove(path + QStringLiteral(".rejected"));
            QFile::rename(path, path + QStringLiteral(".rejected"));
            continue;
        }
        // The file is removed before delivery, so a collect started from within the handler cannot
        // deliver it again.
        QFile::remove(path);
        ++delivered;
        if (m_deliver)
            m_deliver(document.object());
    }
    return delivered;
}

} // namespace pf
