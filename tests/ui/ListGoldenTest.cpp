// Screenshots of a table with sections and an index, an alert and the HUD, saved under the test
// binary's folder (goldens/) for a person to look at, with a few pixels checked.
#include "ListsFixture.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QCoreApplication>
#include <QDir>

using namespace pf;

namespace {

// Serves as both data source and delegate: one section per entry in letters, and each section's
// rows come from the matching entry in names. The two lists must keep the same length, because
// sections are counted from letters but rows are looked up in names.
class Contacts : public TableViewDataSource, public TableViewDelegate {
public:
    QStringList letters{"A", "B", "C", "D", "W", "Z"};
    std::vector<QStringList> names{{"安娜", "艾伦"}, {"白雪", "包小明", "鲍勃"},
                                   {"陈晨", "程东"}, {"邓丽", "丁一", "杜峰"},
                                   {"王芳", "吴磊"}, {"张三", "赵四", "周五"}};

    int numberOfSectionsInTableView(TableView *) override { return int(letters.size()); }
    int numberOfRowsInSection(TableView *, int section) override
    {
        return int(names[size_t(section)].size());
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        // Reuse comes before creation. The accessory is set only on a new cell, since a dequeued
        // cell was built with it already.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier("contact");
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Subtitle, "contact");
            cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        }
        cell->textLabel()->setText(names[size_t(path.section)][path.row]);
        // The detail is the section followed by the row padded to two digits, so section 1, row 1
        // appends "101" and section 3, row 2 appends "302".
        cell->detailTextLabel()->setText(
            QStringLiteral("1380000%1%2").arg(path.section).arg(path.row, 2, 10, QChar('0')));
        return cell;
    }
    QString titleForHeaderInSection(TableView *, int section) override { return letters[section]; }
    // The index and the header titles both come from letters, which gives one index entry per
    // section.
    QStringList sectionIndexTitlesForTableView(TableView *) override { return letters; }
};

class ListGoldenTest : public ListsFixture {
protected:
    // Layout runs first so the saved PNG, written under goldens next to the test binary, shows
    // current frames. The same capture is then returned for pixel checks.
    QImage shoot(const QString &name)
    {
        window.layoutIfNeeded();
        const QString folder = QCoreApplication::applicationDirPath() + "/goldens";
        QDir().mkpath(folder);
        driver.saveScreenshot(folder + "/" + name + ".png");
        return driver.screenshot();
    }
    TableView *contactsTable()
    {
        auto *table = new TableView(QRectF(0, 0, 320, 568));
        // contacts is a fixture member, so the data source and delegate stay alive for the whole
        // test.
        table->setDataSource(&contacts);
        table->setDelegate(&contacts);
        window.addSubview(table);
        // Rows are loaded only after the table is in the window.
        table->reloadData();
        return table;
    }
    Contacts contacts;
};

} // namespace

TEST_F(ListGoldenTest, TableWithSectionsAndIndex)
{
    TableView *table = contactsTable();
    // Selects section 1, row 1 with no animation and no scrolling.
    table->selectRowAtIndexPath({1, 1}, false, TableView::ScrollPosition::None);
    const QImage image = shoot("table-sections-index");
    // 640 × 1136 pixels for a 320 × 568-point window means the capture is at scale 2, which is why
    // the pixel probes double point coordinates.
    ASSERT_EQ(image.size(), QSize(640, 1136));
    // The first section header's grey band, and the selected row's grey.
    EXPECT_EQ(image.pixelColor(300, 10), QColor(247, 247, 247));
    const QRectF selected = table->rectForRowAtIndexPath({1, 1});
    // The row's rect is in points; doubling its centre y gives the pixel row to probe.
    EXPECT_EQ(image.pixelColor(300, int(selected.center().y() * 2)), QColor(217, 217, 217));
}

TEST_F(ListGoldenTest, AlertOverAList)
{
    contactsTable();
    auto *alert =
        new AlertView("发现新版本", "新版本修复了若干问题，是否现在升级？", nullptr, "下一次", {"升级"});
    alert->show(&window);
    const QImage image = shoot("alert");
    // The window behind is dimmed; the alert's box in the middle is light.
    EXPECT_LT(image.pixelColor(20, 1100).lightness(), 180);
    // Pixel (320, 568) is the screen's centre, point (160, 284), which is inside the alert.
    EXPECT_GT(image.pixelColor(320, 568).lightness(), 230);
}

TEST_F(ListGoldenTest, HudSpinningAndError)
{
    contactsTable();
    ProgressHud *hud = ProgressHud::show("正在提交数据，请稍后…", ProgressHud::MaskType::Clear, &window);
    QImage image = shoot("hud-spinning");
    EXPECT_LT(image.pixelColor(140, 480).lightness(), 80) << "the dark box in the middle";
    // The screenshot is taken before the clock moves, so the error mark is still fully shown even
    // with its 1 s hold.
    hud->showError("网络错误", 1.0);
    image = shoot("hud-error");
    EXPECT_LT(image.pixelColor(320, 470).lightness(), 80);
}
