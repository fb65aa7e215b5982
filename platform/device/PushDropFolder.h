// Push payloads from the command line: every "*.json" file that appears in a watched folder is read as
// one payload object, delivered, and removed. A file that is not a JSON object is renamed to
// "<name>.rejected" and not delivered. Local only: nothing listens on the network. Write the file under
// another name and move it in, so that it is never read half-written:
//
//   echo '{"aps":{"alert":"hello"},"m":"c1|42"}' > "$FOLDER/1.part" && mv "$FOLDER/1.part" "$FOLDER/1.json"
#pragma once

#include <QFileSystemWatcher>
#include <QJsonObject>
#include <QObject>
#include <functional>

namespace pf {

class PushDropFolder : public QObject {
    Q_OBJECT
public:
    PushDropFolder(const QString &folder, std::function<void(const QJsonObject &)> deliver,
                   QObject *parent = nullptr);

    QString folder() const { return m_folder; }
    bool isWatching() const { return !m_watcher.directories().isEmpty(); }
    // Reads the files there now; the watcher calls it on every change. Answers how many were delivered.
    int collect();

private:
    QString m_folder;
    std::function<void(const QJsonObject &)> m_deliver;
    QFileSystemWatcher m_watcher;
};

} // namespace pf
