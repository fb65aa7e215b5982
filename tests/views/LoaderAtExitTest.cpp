// The app quitting while a picture is still on its way: the shared loader, with its network thread, goes
// when the application object goes, not later with the program's static objects.
#include "app/views/RemoteImageLoader.h"
#include "server/ApiServer.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A run of the app in miniature: a picture is asked of a server that holds its answer back, and the
// application object goes before it comes. The result says whether the loader went with it.
const testsupport::ChildJob quitWhileAPictureLoads("quit-while-a-picture-loads", [] {
    int argc = 1;
    char name[] = "quit-while-a-picture-loads";
    char *argv[] = {name, nullptr};
    bool loaderGone = false;
    {
        QApplication app(argc, argv);
        server::ApiServer server({QStringLiteral("100001"), QStringLiteral("Placeholder00000")});
        server.setSignatureCheck(false);
        if (server.listenLocal() == 0)
            return 2;
        server.on("GET", "/held.png", server::ApiReply{200, QByteArray("held"), "image/png"}.heldBack());
        RemoteImageLoader &loader = RemoteImageLoader::shared();
        QObject::connect(&loader, &QObject::destroyed, [&loaderGone] { loaderGone = true; });
        loader.loadImage(QUrl(server.baseUrl() + "/held.png"), nullptr);
        if (!testsupport::waitFor([&] { return server.requests().size() == 1; }))
            return 3;
    }
    return loaderGone ? 0 : 4;
});

} // namespace

TEST(LoaderAtExit, TheSharedLoaderGoesWithTheApplicationWhileAPictureLoads)
{
    const std::unique_ptr<QProcess> child = testsupport::startChild("quit-while-a-picture-loads");
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0);
}
