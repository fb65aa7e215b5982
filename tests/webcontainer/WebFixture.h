// The shell's fixture with web pages: pages on the API server's own origin (signed paths, as the app's
// trusted pages) and pages of another origin, and a navigation stack to push web screens on.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"
#include "platform/webengine/WebPage.h"
#include "tests/shell/ShellFixture.h"

#include <QBuffer>
#include <QDir>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QWebEnginePage>

// Pages served by a server of their own: another origin than the API server's, on `port` (a free one when
// 0).
class ForeignPages {
public:
    explicit ForeignPages(quint16 port = 0)
    {
        m_server.route("/<arg>", [this](const QString &name) {
            return QHttpServerResponse("text/html; charset=utf-8",
                                       m_pages.value(name, "<title>missing</title>"));
        });
        m_port = m_server.listen(QHostAddress::LocalHost, port);
    }
    void add(const QString &name, const QByteArray &html) { m_pages.insert(name, html); }
    QString url(const QString &name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(name);
    }
    int port() const { return m_port; }

private:
    QHttpServer m_server;
    QHash<QString, QByteArray> m_pages;
    int m_port = 0;
};

class WebFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        navigation = new pf::NavigationController(new PVBaseViewController);
        navigation->setNavigationBarHidden(true);
        delegate->window()->setRootViewController(navigation);
    }

    // A page on the API server's origin; its address carries the signature the server asks for.
    QString addPage(const QString &path, const QByteArray &html)
    {
        server::ApiReply reply;
        reply.body = html;
        reply.contentType = "text/html; charset=utf-8";
        server.on("GET", path, reply);
        return server.baseUrl() + BaseHttpClient::getAuthUrl(path, 1);
    }

    // Counts the loads of a view that ended, finished or failed.
    struct Loads {
        explicit Loads(pf::WebView *view)
        {
            QObject::connect(view, &pf::WebView::didFinishLoad, &context, [this](pf::WebView *) { ++ended; });
            QObject::connect(view, &pf::WebView::didFailLoad, &context,
                             [this](pf::WebView *, const pf::WebError &) { ++ended; });
        }
        // Waits until `count` loads have ended since this was made.
        bool waitFor(int count)
        {
            return testsupport::waitFor([this, count] { return ended >= count; }, testsupport::kEngineWaitMs);
        }
        QObject context;
        int ended = 0;
    };

    static QString run(pf::WebView *view, const QString &script)
    {
        return view->evaluateJavaScriptAndWait(script).value_or(QStringLiteral("<no answer>"));
    }

    // The window with the page drawn where `web` is, and `above` (a sheet, an alert) drawn again over it.
    // Offscreen the engine composes no pictures, so the page is taken from its printed form.
    QImage screenWithPage(pf::WebView *web, pf::View *above = nullptr)
    {
        QImage image = driver().screenshot();
        const qreal scale = image.width() / delegate->window()->frame().width();
        const QRectF frame = web->frame();
        const QSizeF points = frame.size();
        QByteArray pdf;
        bool printed = false;
        const QPageLayout layout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF());
        web->page()->printToPdf(
            [&](const QByteArray &bytes) {
                pdf = bytes;
                printed = true;
            },
            layout);
        testsupport::waitFor([&] { return printed; }, testsupport::kEngineWaitMs);
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        QPainter painter(&image);
        if (document.pageCount() > 0)
            painter.drawImage(QRectF(frame.topLeft() * scale, points * scale),
                              document.render(0, (points * scale).toSize()));
        if (above) {
            const QSizeF size = above->frame().size();
            const QPointF topLeft =
                pf::TestDriver::centerInWindow(above) - QPointF(size.width(), size.height()) / 2;
            painter.drawImage(QRectF(topLeft * scale, size * scale), driver().screenshot(above));
        }
        return image;
    }

    static void save(const QImage &image, const QString &name)
    {
        ASSERT_TRUE(QDir().mkpath(HALVIO_WEB_SCREENS_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(HALVIO_WEB_SCREENS_DIR "/") + name));
    }

    pf::NavigationController *navigation = nullptr;
};
