// The repair record detail: the status from the opener, the kind and date texts, the blocks' places,
// and the page laid out before its photo arrives.
#include "app/repairs/RepairDetailViewController.h"
#include "app/views/ShowInfoView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/repairs/RepairFixture.h"

#include <QBuffer>
#include <QJsonArray>

namespace {

// Opens the repair record detail with a status set by the test and serves the record, with an
// optional photo that arrives late.
class RepairRecordDetailTest : public RepairFixture {
protected:
    // The fields are set before push, so the screen builds with them. The wait ends once the
    // status label exists, but its result is not checked here.
    RepairDetailViewController *openRecord(const QString &id, int status)
    {
        auto screen = std::make_unique<RepairDetailViewController>();
        screen->repairID = id;
        screen->status = status;
        RepairDetailViewController *shown = push(std::move(screen));
        testsupport::waitFor([&] { return shown->statusLabel() != nullptr; });
        return shown;
    }
    // The record always answers at once. Only the photo is slowed: a 400×300 blue PNG, encoded
    // once and captured by value, served on an unsigned route.
    void serveRecord(const QString &id, const QJsonArray &photos, int photoDelay = 0)
    {
        server.on("GET", "/1.0/repair/" + id,
                  server::ApiReply::json(QJsonObject{{"result", 0},
                                                     {"id", id},
                                                     {"content", "水管漏水"},
                                                     {"accept_time", "0"},
                                                     {"category_id", "2"},
                                                     {"userAddress", "翠湖花园1栋1201"},
                                                     {"userName", "张三"},
                                                     {"userMobile", "13800138000"},
                                                     {"photos", photos}}));
        if (photoDelay > 0) {
            QImage picture(400, 300, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            QByteArray png;
            QBuffer buffer(&png);
            picture.save(&buffer, "PNG");
            server.onUnsigned("GET", "/slow/photo.png", [png, photoDelay](const server::RecordedRequest &) {
                server::ApiReply reply;
                reply.body = png;
                reply.contentType = "image/png";
                return reply.delayed(photoDelay);
            });
        }
    }
};

} // namespace

TEST_F(RepairRecordDetailTest, StatusKindAndDateTexts)
{
    struct Case {
        int status;
        QString text;
        pf::Color tint;
    };
    // The status comes only from the opener. 2 and 3 are shown in green, while 0, 5 and 1 are
    // shown in red, with 5 sharing the text of 0.
    for (const Case &c :
         {Case{2, "处理完成", pf::Color::greenColor()}, Case{3, "已处理", pf::Color::greenColor()},
          Case{0, "待处理", pf::Color::redColor()}, Case{5, "待处理", pf::Color::redColor()},
          Case{1, "接受处理", pf::Color::redColor()}}) {
        RepairDetailViewController *screen = openRecord("101", c.status);
        EXPECT_EQ(screen->statusLabel()->text(), c.text) << c.status;
        EXPECT_EQ(screen->statusLabel()->textColor(), c.tint) << c.status;
        navigation->popToRootViewController(false);
        settle();
    }
    // Only category "2" gives the private kind. Every other value, the empty one included, falls
    // to the other kind.
    for (const auto &[category, kind] : std::initializer_list<std::pair<QString, QString>>{
             {"2", "私人报修"}, {"1", "其他报修"}, {"3", "其他报修"}, {QString(), "其他报修"}})
        EXPECT_EQ(RepairDetailViewController::kindText(category), kind);
    // "0" and the empty string give an empty text. 1400007200 is shown eight hours after its UTC
    // reading of 18:53:20 on the 13th.
    EXPECT_EQ(RepairDetailViewController::timesPutOut("0"), "");
    EXPECT_EQ(RepairDetailViewController::timesPutOut(""), "");
    EXPECT_EQ(RepairDetailViewController::timesPutOut("1400007200"), "2014-05-14 02:53:20");
}

TEST_F(RepairRecordDetailTest, SixRowsBelowTheDescription)
{
    serveRecord("970", {});
    RepairDetailViewController *screen = openRecord("970", 0);
    settle();
    // With no photos there is no photo block, and seven ShowInfoView blocks remain.
    EXPECT_EQ(screen->photoBlock(), nullptr);
    const QStringList shown = driver().visibleTexts();
    EXPECT_TRUE(shown.contains("私人报修"));
    EXPECT_TRUE(shown.contains("970"));
    // One-line blocks of 36 points from y 200 share their borders: 200 + 6 × 35.
    QList<ShowInfoView *> blocks;
    for (pf::View *child : screen->scrollView()->subviews()) {
        if (auto *block = dynamic_cast<ShowInfoView *>(child))
            blocks.append(block);
    }
    ASSERT_EQ(blocks.size(), 7);
    std::sort(blocks.begin(), blocks.end(),
              [](ShowInfoView *a, ShowInfoView *b) { return a->frame().y() < b->frame().y(); });
    // The first block starts at 50, and the next starts 10 below its bottom.
    EXPECT_EQ(blocks.at(0)->frame().y(), 50);
    EXPECT_EQ(blocks.at(1)->frame().y(), blocks.at(0)->frame().bottom() + 10);
    // Moved so that the rows start at 200, as they do below a 140-point description.
    const qreal shift = 200 - blocks.at(1)->frame().y();
    // After the shift, the view height is 200 + 6 × 35 = 410. The content adds 60 more, giving
    // 470.
    EXPECT_EQ(screen->viewheight() + shift, 410);
    EXPECT_EQ(screen->scrollView()->contentSize().height() + shift, 470);
}

TEST_F(RepairRecordDetailTest, ThePageIsLaidOutBeforeItsPhotoArrives)
{
    serveRecord("971", QJsonArray{QJsonObject{{"fullUrl", QString(server.baseUrl() + "/slow/photo.png")}}},
                600);
    RepairDetailViewController *screen = openRecord("971", 2);
    ASSERT_NE(screen->photoBlock(), nullptr);
    // The page is there while the picture is still on its way.
    EXPECT_TRUE(driver().visibleTexts().contains("报修照片 :"));
    EXPECT_TRUE(driver().visibleTexts().contains("联系手机 :"));
    // The photo block already has its full height of 230 before the image arrives.
    EXPECT_EQ(screen->photoBlock()->frame().height(), 230);
    const qreal rowsTop = screen->photoBlock()->frame().bottom() + 10;
    // The photo block sits 10 below a 36-point first block that starts at 50, which puts it at 96.
    EXPECT_EQ(screen->photoBlock()->frame().y(), 50 + 36 + 10);
    ASSERT_TRUE(testsupport::waitFor([&] { return !screen->photoBlock()->showImage().isNull(); }));
    EXPECT_EQ(screen->photoBlock()->frame().height(), 230);
    // The photo is drawn at 240×180, the same 4:3 shape as the 400×300 picture, inset 40 from each
    // side.
    EXPECT_EQ(screen->photoBlock()->remotePhoto()->frame(), QRectF(40, 40, 240, 180));
    // The rows still start where they did before the photo arrived, and the six rows add 6 × 35.
    EXPECT_EQ(screen->viewheight(), rowsTop + 6 * 35);
}
