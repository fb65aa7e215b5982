// The app quitting while a picture is still on its way and another is being scaled: the shared loader's
// network thread and the scaling queue's thread have ended, joined, when the application object starts to
// go, not later with the program's static objects.
#include "app/views/BMImageCroper.h"
#include "app/views/RemoteImageLoader.h"
#include "platform/foundation/OwnThreads.h"
#include "platform/foundation/ShutdownPoint.h"
#include "server/ApiServer.h"
#include "tests/support/ShutdownReport.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A run of the app in miniature: a picture is asked of a server that holds its answer back, one is
// scaled on its queue, and the application object goes before the first comes. The result says whether
// the loader went and both threads were seen running before.
const testsupport::ChildJob quitWhileAPictureLoads("quit-while-a-picture-loads", [] {
    int argc = 1;
    char name[] = "quit-while-a-picture-loads";
    char *argv[] = {name, nullptr};
    bool loaderGone = false;
    bool scaled = false;
    {
        QApplication app(argc, argv);
        pf::ShutdownPoint shutdownPoint;
        server::ApiServer server({QStringLiteral("100001"), QStringLiteral("Placeholder00000")});
        server.setSignatureCheck(false);
        if (server.listenLocal() == 0)
            return 2;
        server.on("GET", "/held.png", server::ApiReply{200, QByteArray("held"), "image/png"}.heldBack());
        RemoteImageLoader &loader = RemoteImageLoader::shared();
        QObject::connect(&loader, &QObject::destroyed, [&loaderGone] { loaderGone = true; });
        loader.loadImage(QUrl(server.baseUrl() + "/held.png"), nullptr);
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        BMImageCroper::sharedInstance().cropImage(picture, QSizeF(4, 4), nullptr,
                                                  [&scaled](const QImage &) { scaled = true; });
        if (!testsupport::waitFor([&] { return server.requests().size() == 1 && scaled; }))
            return 3;
        // The check sees both threads now, so its finding none at the end means they ended.
        const QStringList running = pf::OwnThreads::running();
        if (!running.contains(QStringLiteral("QNetworkAccessM")) ||
            !running.contains(QString::fromLatin1(BMImageCroper::kQueueLabel)))
            return 5;
    }
    return loaderGone ? 0 : 4;
});

} // namespace

TEST(ThreadsAtExit, NoneOfOursRunsWhenTheApplicationGoesWhileAPictureLoads)
{
    const QString reportFile = testsupport::dataFolder() + QStringLiteral("/shutdown-report");
    QProcessEnvironment extra;
    extra.insert(QString::fromLatin1(pf::ShutdownPoint::kReportVariable), reportFile);
    const std::unique_ptr<QProcess> child = testsupport::startChild("quit-while-a-picture-loads", extra);
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0);

    const testsupport::ShutdownReport report = testsupport::ShutdownReport::read(reportFile);
    ASSERT_TRUE(report.written);
    EXPECT_TRUE(report.applicationAlive);
    EXPECT_EQ(report.own, QStringList()) << qPrintable(report.threads.join(", "));
}
