// Where passwords and tokens are kept: the desktop's secret service when one answers, otherwise a file
// that only the user can read, in the app's private data folder. Never the settings store, never a log.
//
// With the Automatic backend the first use asks the secret service; if it does not answer within the
// time-out (or has no backend), the store uses the file from then on. Calls wait for the secret service
// at most that long, processing events meanwhile. Safe to use from any thread.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QString>
#include <optional>

namespace pf {

class CredentialStore {
public:
    enum class Backend { Automatic, SecretService, File };

    struct Options {
        Backend backend = Backend::Automatic;
        QString service = QStringLiteral("halvio");
        QString filePath; // empty: defaultFilePath()
        int timeoutMs = 2000;
    };

    CredentialStore();
    explicit CredentialStore(Options options);
    CredentialStore(const CredentialStore &) = delete;
    CredentialStore &operator=(const CredentialStore &) = delete;

    // The installation's store, unless a test installed another.
    static CredentialStore &shared();
    static void setShared(CredentialStore *store); // not owned; nullptr goes back to the default
    static QString defaultFilePath();

    // Nothing when absent or when the backend refused.
    std::optional<QString> secret(const QString &key);
    // Answer whether the secret was stored / removed.
    bool setSecret(const QString &key, const QString &value);
    bool removeSecret(const QString &key);

    // For secrets read on every request: the first call reads the store, later calls answer from memory
    // without waiting for the backend. `setRememberedSecret` remembers the value and writes it through;
    // `setSecret` and `removeSecret` keep a remembered value current. What is remembered stays, also when
    // the backend refused the write, so the app goes on with what it was last given.
    std::optional<QString> rememberedSecret(const QString &key);
    bool setRememberedSecret(const QString &key, const QString &value);

    // The backend in use: Automatic until the first call has chosen one.
    Backend backend() const;

    // Whether a damaged credentials file (or a folder in its place) was met since the last call (so the
    // user can be told once). Its entries that can still be read on their own, and the text entries of
    // an object holding other kinds, are answered and kept by the next write; the log names them once.
    bool takeDamageNotice();

private:
    enum class Outcome { Done, NotFound, Refused, Unavailable };
    struct KeychainAnswer {
        Outcome outcome;
        QString text;
    };

    Backend resolve();
    KeychainAnswer keychainRead(const QString &key);
    Outcome keychainWrite(const QString &key, const QString &value);
    Outcome keychainDelete(const QString &key);
    void fallBackToFile();

    std::optional<QString> fileRead(const QString &key) const;
    QJsonObject fileEntries() const; // under m_mutex
    bool fileWrite(const QString &key, const std::optional<QString> &value);

    void remember(const QString &key, const std::optional<QString> &value, bool always);

    Options m_options;
    mutable QMutex m_mutex;
    QMutex m_rememberedMutex;
    QHash<QString, std::optional<QString>> m_remembered;
    Backend m_backend;
    mutable QSet<size_t> m_damage;    // hashes of the damaged contents met (under m_mutex)
    mutable bool m_folderMet = false; // a folder in the file's place (under m_mutex)
    mutable bool m_damageUntold = false;
};

} // namespace pf
