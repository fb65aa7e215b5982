// The complaint and repair screens over the app delegate's window, talking to the local server loaded
// with the sample routes, on a navigation stack presented over a plain home screen. A small screen stands
// in for the in-app browser and keeps the title and address it was opened with.
#pragma once

#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/repairs/RepairScreens.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableViewCell.h"
#include "tests/shell/ShellFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMap>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class StandInBrowser : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString mytitle MEMBER mytitle)
    Q_PROPERTY(QString myurl MEMBER myurl)
public:
    QString mytitle;
    QString myurl;
};

class RepairFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        const server::SampleLoad load = server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR));
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
        logInOnServer();
        registerRepairScreens();
        pf::ScreenRegistry::shared().add<StandInBrowser>("PVWebViewController", true);
        storeResident();
        openStack();
    }
    void TearDown() override
    {
        clock->advance(10);
        pf::ScreenRegistry::shared().remove("PVWebViewController");
        ShellFixture::TearDown();
    }

    // 张三 of 翠湖花园 (1001), as a log-in stores him.
    static void storeResident()
    {
        const QJsonObject record{{"id", "10001"},
                                 {"mobile", "13800138000"},
                                 {"username", "13800138000"},
                                 {"community_id", "1001"},
                                 {"community_name", "翠湖花园"}};
        LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic(record));
        LocalData::updateUserToken("10001#session");
    }

    // A plain home screen with a navigation stack presented over it.
    void openStack()
    {
        home = new pf::ViewController;
        delegate->window()->setRootViewController(home);
        delegate->window()->makeKeyAndVisible();
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
    }
    // Starts again on a screen `height` points high.
    void reopenAt(qreal height)
    {
        home->dismissViewController(false);
        settle();
        pf::Screen::setHeight(height);
        delegate = std::make_unique<PVAppDelegate>(*devices);
        openStack();
    }

    template <class T> T *push(std::unique_ptr<T> screen)
    {
        T *typed = screen.get();
        navigation->pushViewController(screen.release(), false);
        settle();
        return typed;
    }
    pf::ViewController *top() const { return navigation->viewControllers().back(); }
    int depth() const { return int(navigation->viewControllers().size()); }

    // Lets replies, slides and fades finish and releases what they removed.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            clock->advance(1);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<server::RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const
    {
        QList<server::RecordedRequest> found;
        for (const server::RecordedRequest &request : server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }
    bool waitForRequest(const QByteArray &method, const QString &path, int count = 1)
    {
        return testsupport::waitFor([&] { return requestsTo(method, path).size() >= count; });
    }
    static QMap<QString, QString> fields(const server::RecordedRequest &request)
    {
        QMap<QString, QString> map;
        for (const auto &[name, value] : request.form)
            map.insert(name, value);
        return map;
    }
    static const server::RecordedPart *filePart(const server::RecordedRequest &request)
    {
        for (const server::RecordedPart &part : request.parts) {
            if (part.name == "file" && !part.fileName.isEmpty())
                return &part;
        }
        return nullptr;
    }

    // Taps the table row that shows `text`.
    bool tapRowShowing(const QString &text)
    {
        for (pf::View *view = driver().findByText(text); view; view = view->superview()) {
            if (auto *cell = dynamic_cast<pf::TableViewCell *>(view))
                return driver().tap(cell);
        }
        return false;
    }

    QString hudText() const { return hud() ? hud()->text() : QString(); }
    bool hudShows(const QString &text)
    {
        return testsupport::waitFor([&] { return hudText() == text; }, 5000);
    }

    // A picture of one colour.
    static QImage picture(int width, int height, QColor colour = QColor(200, 60, 60))
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    // Answers the picker the screen has just opened.
    bool answerPicker(const QImage &image) { return devices->imagePicker.answerWithImage(image); }
    // Taps the button of the action sheet on screen titled `title`.
    bool tapSheetButton(const QString &title)
    {
        pf::ActionSheet *sheet = driver().find<pf::ActionSheet>();
        if (!sheet)
            return false;
        for (pf::View *view : driver().findAllByText(title)) {
            for (pf::View *up = view; up; up = up->superview()) {
                if (up == sheet)
                    return driver().tap(view);
            }
        }
        return false;
    }

    QString screenshotPath(const QString &name) const
    {
        QDir().mkpath(QStringLiteral(HALVIO_REPAIR_SCREENS_DIR));
        return QStringLiteral(HALVIO_REPAIR_SCREENS_DIR "/") + name + QStringLiteral(".png");
    }

    pf::ViewController *home = nullptr;
    pf::NavigationController *navigation = nullptr;
};
