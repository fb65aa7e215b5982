#include "platform/foundation/CredentialStore.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <atomic>
#include <qt6keychain/keychain.h>

namespace pf {
namespace {

std::atomic<CredentialStore *> installedStore{nullptr};

// Runs a keychain job and waits for it, at most `timeoutMs`. Answers false on time-out. The job
// deletes itself once finished, also when that happens after we stopped waiting.
bool runJob(QKeychain::Job *job, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

} // namespace

CredentialStore::CredentialStore() : CredentialStore(Options{}) {}

CredentialStore::CredentialStore(Options options)
    : m_options(std::move(options)), m_backend(m_options.backend)
{
    if (m_options.filePath.isEmpty())
        m_options.filePath = defaultFilePath();
    Files::removeStaleTemporaries(m_options.filePath);
}

CredentialStore &CredentialStore::shared()
{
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
    if (m_backend != Backend::File)
        log("The secret service does not answer; credentials are kept in the app's private folder");
    m_backend = Backend::File;
}

CredentialStore::Backend CredentialStore::resolve()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_backend != Backend::Automatic)
            return m_backend;
    }
    const KeychainAnswer probe = keychainRead(QStringLiteral("probe"));
    if (probe.outcome == Outcome::Unavailable) {
        fallBackToFile();
        return Backend::File;
    }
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
    m_remembered.insert(key, stored);
    return stored;
}

void CredentialStore::remember(const QString &key, const std::optional<QString> &value, bool always)
{
    QMutexLocker lock(&m_rememberedMutex);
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
            if (fileRead(key))
                fileWrite(key, std::nullopt);
            return true;
        }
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
        removed = outcome != Outcome::Refused;
    }
    if (fileRead(key))
        removed = fileWrite(key, std::nullopt) && removed;
    return removed;
}

std::optional<QString> CredentialStore::fileRead(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    QFile file(m_options.filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        log("The credentials file %@ cannot be read; its secrets count as absent until the next one is "
            "stored",
            m_options.filePath);
        return std::nullopt;
    }
    const QJsonValue value = document.object().value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool CredentialStore::fileWrite(const QString &key, const std::optional<QString> &value)
{
    QMutexLocker lock(&m_mutex);
    const QString folder = QFileInfo(m_options.filePath).absolutePath();
    if (!Files::createPrivateFolder(folder))
        return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QJsonObject secrets;
    {
        QFile file(m_options.filePath);
        if (file.open(QIODevice::ReadOnly))
            secrets = QJsonDocument::fromJson(file.readAll()).object();
    }
    if (value)
        secrets.insert(key, *value);
    else
        secrets.remove(key);

    QSaveFile file(m_options.filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    return file.commit();
}

} // namespace pf
