// Entry point of every test binary: a fixed, display-less environment and a fresh data folder per test.
#include "platform/foundation/ShutdownPoint.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QTemporaryDir>
#include <ctime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

class DataFolderPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo &) override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString root = m_dir->path();
        qputenv("HALVIO_TEST_DATA", root.toUtf8());
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_CACHE_HOME", (root + "/cache").toUtf8());
    }
    void OnTestEnd(const testing::TestInfo &) override { m_dir.reset(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void fixEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    qputenv("LANG", "zh_CN.UTF-8");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-background-networking");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // No session bus: a test never reaches the desktop's services (the secret service, accessibility),
    // and without an address libdbus forks a helper to start a bus, a fork that can hang for good in a
    // process built with the sanitizers.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/halvio-test-no-bus");
    // The runtime folder must exist and be private, or Qt warns on every start.
    qputenv("XDG_RUNTIME_DIR", QByteArray("/tmp/halvio-runtime-") + QByteArray::number(qint64(getuid())));
    QDir().mkpath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

int main(int argc, char **argv)
{
    fixEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    testsupport::runBeforeApplication();
    QApplication app(argc, argv);
    // Goes just before the application object: what the tests left of the app's shared objects ends there.
    pf::ShutdownPoint shutdownPoint;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC")));

    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DataFolderPerTest);
    return RUN_ALL_TESTS();
}
