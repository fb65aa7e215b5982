/*
 * Keeps secrets in the desktop secret service through QtKeychain, or in a JSON file only the owner
 * can read, and chooses between the two on first use. A public call runs resolve() and then a
 * keychain job that runJob waits for. If the service does not answer (Unavailable), fallBackToFile
 * switches the store to the file for good and the call goes on with the file. m_mutex guards the
 * backend choice and all file work; m_rememberedMutex guards the memory used by rememberedSecret.
 * Keychain waits run outside both locks. readEntries salvages damaged file contents; each damaged
 * content is logged once and flagged for takeDamageNotice.
 */
#include "platform/foundation/CredentialStore.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <atomic>
#include <qt6keychain/keychain.h>

namespace pf {
namespace {

// Not owned; the atomic lets shared() on any thread see what setShared stored.
std::atomic<CredentialStore *> installedStore{nullptr};

// Runs a keychain job and waits for it, at most `timeoutMs`. Answers false on time-out. The job
// deletes itself once finished, also when that happens after we stopped waiting.
bool runJob(QKeychain::Job *job, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    // The loop is the connection's context, so a job that finishes after the time-out no longer
    // reaches these locals once the loop is gone.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    // A job can finish inside start(). A quit before exec() is lost, so running the loop then
    // would wait out the whole time-out.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

// The entries of a credentials file's text. A file that is not one JSON object (damaged on disk) gives
// each "name":"text" pair that can still be read on its own, an object its entries that are texts;
// `damaged` says when anything was left out.
QJsonObject readEntries(const QByteArray &contents, bool *damaged)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &error);
    *damaged = error.error != QJsonParseError::NoError || !document.isObject();
    if (!*damaged) {
        QJsonObject texts = document.object();
        // {"a":"x","b":5} keeps only "a" and marks the content as damaged.
        for (auto it = texts.begin(); it != texts.end();) {
            if (it.value().isString()) {
                ++it;
            } else {
                *damaged = true;
                it = texts.erase(it);
            }
        }
        return texts;
    }
    // Matches a quoted key, a colon and a quoted text, allowing escapes but not raw control
    // characters. It is static, so it is compiled once.
    static const QRegularExpression pair(
        QStringLiteral(R"re("((?:[^"\\\x00-\x1f]|\\.)*)"\s*:\s*"((?:[^"\\\x00-\x1f]|\\.)*)")re"));
    QJsonObject kept;
    const QString text = QString::fromUtf8(contents);
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        // Each match is wrapped in braces and parsed alone, so escapes decode as in a whole file;
        // a cut-off `{"a":"x","b":` still gives "a". A later duplicate key overwrites an earlier
        // one.
        const QJsonObject one =
            QJsonDocument::fromJson(QStringLiteral("{%1}").arg(it.next().captured(0)).toUtf8()).object();
        for (auto entry = one.constBegin(); entry != one.constEnd(); ++entry)
            kept.insert(entry.key(), entry.value());
    }
    return kept;
}

} // namespace

CredentialStore::CredentialStore() : CredentialStore(Options{}) {}

CredentialStore::CredentialStore(Options options)
    : m_options(std::move(options)), m_backend(m_options.backend)
{
    // Stale temporaries are cleared for the resolved path, which covers the default file too.
    if (m_options.filePath.isEmpty())
        m_options.filePath = defaultFilePath();
    Files::removeStaleTemporaries(m_options.filePath);
}

CredentialStore &CredentialStore::shared()
{
    // An installed store wins; the default is only built on the first call made without one.
    if (CredentialStore *installed = installedStore.load())
        return *installed;
    static CredentialStore store;
    return store;
}

void CredentialStore::setShared(CredentialStore *store)
{
    installedStore.store(store);
}

QString CredentialStore::defaultFilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Without an app data location the generic data folder plus "halvio" is used.
    if (folder.isEmpty())
        folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/halvio");
    return folder + QStringLiteral("/private/credentials.json");
}

CredentialStore::Backend CredentialStore::backend() const
{
    QMutexLocker lock(&m_mutex);
    return m_backend;
}

void CredentialStore::fallBackToFile()
{
    QMutexLocker lock(&m_mutex);
    // Logged only when the backend actually changes, so repeated fall-backs say it once.
    if (m_backend != Backend::File)
        log("The secret service does not answer; credentials are kept in the app's private folder");
    m_backend = Backend::File;
}

CredentialStore::Backend CredentialStore::resolve()
{
    {
        // The lock is released before the probe, so other threads are not blocked for the whole
        // time-out.
        QMutexLocker lock(&m_mutex);
        if (m_backend != Backend::Automatic)
            return m_backend;
    }
    // NotFound or Refused for the "probe" key both show that the service answers; only Unavailable
    // sends the store to the file.
    const KeychainAnswer probe = keychainRead(QStringLiteral("probe"));
    if (probe.outcome == Outcome::Unavailable) {
        fallBackToFile();
        return Backend::File;
    }
    // Rechecked under the lock: a backend another thread set meanwhile, such as File from its
    // fall-back, is kept.
    QMutexLocker lock(&m_mutex);
    if (m_backend == Backend::Automatic)
        m_backend = Backend::SecretService;
    return m_backend;
}

CredentialStore::KeychainAnswer CredentialStore::keychainRead(const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(m_options.service); // deletes itself when finished
    job->setKey(key);
    job->setInsecureFallback(false);
    if (!runJob(job, m_options.timeoutMs))
        return {Outcome::Unavailable, {}};
    // Only NoError brings text. Any error other than a missing entry or a refusal counts as
    // Unavailable, as a time-out does, and callers then fall back to the file.
    switch (job->error()) {
    case QKeychain::NoError:
        return {Outcome::Done, job->textData()};
    case QKeychain::EntryNotFound:
        return {Outcome::NotFound, {}};
    case QKeychain::AccessDeniedByUser:
        return {Outcome::Refused, {}};
    default:
        return {Outcome::Unavailable, {}};
    }
}

CredentialStore::Outcome CredentialStore::keychainWrite(const QString &key, const QString &value)
{
    auto *job = new QKeychain::WritePasswordJob(m_options.service); // deletes itself when finished
    job->setKey(key);
    job->setInsecureFallback(false);
    job->setTextData(value);
    if (!runJob(job, m_options.timeoutMs))
        return Outcome::Unavailable;
    if (job->error() == QKeychain::NoError)
        return Outcome::Done;
    return job->error() == QKeychain::AccessDeniedByUser ? Outcome::Refused : Outcome::Unavailable;
}

CredentialStore::Outcome CredentialStore::keychainDelete(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_options.service); // deletes itself when finished
    job->setKey(key);
    job->setInsecureFallback(false);
    if (!runJob(job, m_options.timeoutMs))
        return Outcome::Unavailable;
    switch (job->error()) {
    case QKeychain::NoError:
    // A missing entry counts as deleted, since the aim is that none is left.
    case QKeychain::EntryNotFound:
        return Outcome::Done;
    case QKeychain::AccessDeniedByUser:
        return Outcome::Refused;
    default:
        return Outcome::Unavailable;
    }
}

std::optional<QString> CredentialStore::secret(const QString &key)
{
    if (resolve() == Backend::SecretService) {
        const KeychainAnswer answer = keychainRead(key);
        if (answer.outcome == Outcome::Done)
            return answer.text;
        // A refusal answers none without looking in the file; NotFound and Unavailable go on to
        // the file.
        if (answer.outcome == Outcome::Refused)
            return std::nullopt;
        if (answer.outcome == Outcome::Unavailable)
            fallBackToFile();
        // Not found there: it may have been kept in the file while the service was away.
    }
    return fileRead(key);
}

std::optional<QString> CredentialStore::rememberedSecret(const QString &key)
{
    {
        QMutexLocker lock(&m_rememberedMutex);
        if (const auto known = m_remembered.constFind(key); known != m_remembered.cend())
            return *known;
    }
    // Not under the lock: the secret service is waited for with events running.
    const std::optional<QString> stored = secret(key);
    QMutexLocker lock(&m_rememberedMutex);
    if (const auto written = m_remembered.constFind(key); written != m_remembered.cend())
        return *written; // set meanwhile: newer than what was read
    // A none is also remembered, so a missing secret is not asked for again on each request.
    m_remembered.insert(key, stored);
    return stored;
}

void CredentialStore::remember(const QString &key, const std::optional<QString> &value, bool always)
{
    QMutexLocker lock(&m_rememberedMutex);
    // Without `always`, only keys already remembered are updated, so plain setSecret and
    // removeSecret add no new keys to the memory.
    if (always || m_remembered.contains(key))
        m_remembered.insert(key, value);
}

bool CredentialStore::setRememberedSecret(const QString &key, const QString &value)
{
    remember(key, value, true);
    return setSecret(key, value);
}

bool CredentialStore::setSecret(const QString &key, const QString &value)
{
    remember(key, value, false);
    if (resolve() == Backend::SecretService) {
        const Outcome outcome = keychainWrite(key, value);
        if (outcome == Outcome::Done) {
            // A copy left in the file from a time of fall-back is removed, so it cannot come back
            // if the store later uses the file.
            if (fileRead(key))
                fileWrite(key, std::nullopt);
            return true;
        }
        // A refusal answers false without writing the file; Unavailable switches to the file and
        // writes there.
        if (outcome == Outcome::Refused)
            return false;
        fallBackToFile();
    }
    return fileWrite(key, value);
}

bool CredentialStore::removeSecret(const QString &key)
{
    remember(key, std::nullopt, false);
    bool removed = true;
    if (resolve() == Backend::SecretService) {
        const Outcome outcome = keychainDelete(key);
        if (outcome == Outcome::Unavailable)
            fallBackToFile();
        // A service that stopped answering counts as nothing left to remove there. The file copy
        // is removed in every case, but a refusal or a failed file write makes the answer false.
        removed = outcome != Outcome::Refused;
    }
    if (fileRead(key))
        removed = fileWrite(key, std::nullopt) && removed;
    return removed;
}

std::optional<QString> CredentialStore::fileRead(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QJsonValue value = fileEntries().value(key);
    // A missing key or a value that is not a text gives none.
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QJsonObject CredentialStore::fileEntries() const
{
    if (QFileInfo(m_options.filePath).isDir()) {
        // Nothing can be read or kept there; said once.
        if (!m_folderMet) {
            m_folderMet = true;
            m_damageUntold = true;
            log("A folder stands where the credentials file %@ belongs: no entry can be read or kept",
                m_options.filePath);
        }
        return {};
    }
    // A missing or unreadable file gives no entries and is not counted as damage.
    QFile file(m_options.filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray contents = file.readAll();
    bool damaged = false;
    const QJsonObject entries = readEntries(contents, &damaged);
    // Keyed by a hash of the contents, so rereading the same damaged file logs nothing new, while
    // other damaged contents are logged again.
    if (damaged && !m_damage.contains(qHash(contents))) {
        // Said once for each damaged content; the next write keeps what could be read.
        m_damage.insert(qHash(contents));
        m_damageUntold = true;
        log("The credentials file %@ is damaged: the entries %@ could still be read, every other entry is "
            "lost",
            m_options.filePath, entries.keys().join(QStringLiteral(", ")));
    }
    return entries;
}

bool CredentialStore::takeDamageNotice()
{
    QMutexLocker lock(&m_mutex);
    // Answers the flag and clears it, so each notice is taken once.
    return std::exchange(m_damageUntold, false);
}

bool CredentialStore::fileWrite(const QString &key, const std::optional<QString> &value)
{
    // Reading, changing and writing all happen under one lock, so two writers cannot drop each
    // other's entries.
    QMutexLocker lock(&m_mutex);
    const QString folder = QFileInfo(m_options.filePath).absolutePath();
    if (!Files::createPrivateFolder(folder))
        return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A damaged file is rewritten with only the entries that could be salvaged from it.
    QJsonObject secrets = fileEntries();
    if (value)
        secrets.insert(key, *value);
    else
        secrets.remove(key);

    // QSaveFile writes a temporary and commit() puts it in place, so a failed write leaves the old
    // file intact.
    QSaveFile file(m_options.filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Permissions are set before any text is written, so the secrets are never in a file others
    // can read.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    return file.commit();
}

} // namespace pf
