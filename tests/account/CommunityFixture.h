// The community and address screens as their openers show them: pushed onto a navigation controller
// without a bar that is presented over the home screen. Popups are picked from by tapping their rows.
#pragma once

#include "app/account/AddressCascade.h"
#include "app/common/NotificationNames.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"
#include "tests/account/AccountFixture.h"

class CommunityFixture : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        pf::NotificationCenter::defaultCenter().addObserver(
            &observer, AppNotification::kChangeCommunity,
            [this](const pf::Notification &note) { posted.append(note); });
    }

    // A logged-in resident of 翠湖花园 with a name and a nickname.
    static void storeResident()
    {
        LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic({{"id", "10001"},
                                                                        {"mobile", "13800138000"},
                                                                        {"name", "张三"},
                                                                        {"nickname", "小张三丰"},
                                                                        {"community_name", "翠湖花园"}}));
        LocalData::updateUserToken("10001#session");
    }

    // Presents a navigation controller rooted in a plain screen and pushes `screen` onto it.
    template <class T> T *push(T *screen)
    {
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }

    bool popupShows(AddressCascade *cascade, const QString &title)
    {
        return testsupport::waitFor([&] { return cascade->popup() && cascade->popup()->title == title; });
    }
    // Taps the popup's row showing `name`.
    // The list opens before its reply fills it: waits for the row, then taps it.
    bool pickRow(AddressCascade *cascade, const QString &name)
    {
        if (!testsupport::waitFor([&] { return cascade->popup() && findRow(name, cascade->popup()); }))
            return false;
        return tapRow(name, cascade->popup());
    }
    // The list row (or popup row) that shows `text`, inside `within` when given.
    pf::TableViewCell *findRow(const QString &text, pf::View *within = nullptr)
    {
        for (pf::View *view : driver().findAllByText(text)) {
            if (within && !view->isDescendantOf(within))
                continue;
            for (pf::View *row = view; row; row = row->superview()) {
                if (auto *cell = dynamic_cast<pf::TableViewCell *>(row))
                    return cell;
            }
        }
        return nullptr;
    }
    bool tapRow(const QString &text, pf::View *within = nullptr)
    {
        pf::TableViewCell *row = findRow(text, within);
        return row && driver().tap(row);
    }
    // Presses the level's button, which lies under its display field.
    bool press(AddressCascade *cascade, AddressCascade::Level level)
    {
        return driver().tap(cascade->button(level));
    }
    // Presses the level's button, waits for its list and picks `name`.
    bool choose(AddressCascade *cascade, AddressCascade::Level level, const QString &title,
                const QString &name)
    {
        return press(cascade, level) && popupShows(cascade, title) && pickRow(cascade, name);
    }

    // The sample region tree down to 1栋 1201 of 翠湖花园.
    struct Step {
        AddressCascade::Level level;
        int tag;
        QString path;
        QString title;
        QString name;
        QString id;
    };
    static QList<Step> chain(int buildingTag = AddressCascade::BuildingTag)
    {
        const bool build = buildingTag == AddressCascade::BuildTag;
        return {
            {AddressCascade::Province, 11, "/1.0/region", "选择省", "广东省", "44"},
            {AddressCascade::City, 12, "/1.0/region?parentid=44", "选择市", "广州市", "4401"},
            {AddressCascade::District, 13, "/1.0/region?parentid=4401", "选择区", "天河区", "440106"},
            {AddressCascade::Community, 14, "/1.0/community?region_id=440106", "选择小区", "翠湖花园",
             "1001"},
            {AddressCascade::Building, buildingTag,
             build ? "/1.0/build?community_id=1001" : "/1.0/building?community_id=1001", "选择楼栋", "1栋",
             build ? "2001" : "3001"},
            {AddressCascade::Room, 17, "/1.0/unit?skyvane_building=3001", "选择房间", "1201", "4001"},
        };
    }
    // Chooses every level from `from` down to `last` along the sample tree.
    bool chooseDown(AddressCascade *cascade, AddressCascade::Level from, AddressCascade::Level last,
                    int buildingTag = AddressCascade::BuildingTag)
    {
        for (const Step &step : chain(buildingTag)) {
            if (step.level < from || step.level > last)
                continue;
            if (!choose(cascade, step.level, step.title, step.name))
                return false;
        }
        return true;
    }
    // Requests whose path and query are `target` (the query decoded).
    int requestsFor(const QString &target) const
    {
        int count = 0;
        for (const server::RecordedRequest &request : server.requests()) {
            QString full = request.path;
            QStringList items;
            // The signature's own items are left out.
            for (const auto &[key, value] : request.query) {
                if (QStringList{"parentid", "region_id", "community_id", "skyvane_building"}.contains(key))
                    items << key + "=" + value;
            }
            if (!items.isEmpty())
                full += "?" + items.join("&");
            count += full == target ? 1 : 0;
        }
        return count;
    }
    QList<pf::Notification> changes() const
    {
        QList<pf::Notification> found;
        for (const pf::Notification &note : posted) {
            if (note.name == AppNotification::kChangeCommunity)
                found.append(note);
        }
        return found;
    }
    // Taps the back button of the screen's title bar.
    bool tapBack(PVBaseViewController *screen)
    {
        for (pf::Button *button : driver().findAll<pf::Button>()) {
            if (button->isDescendantOf(screen->topBarImageView()))
                return driver().tap(button);
        }
        return false;
    }
    void screenshot(const QString &name)
    {
        settle();
        driver().saveScreenshot(QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR) + "/" + name + ".png");
    }

    pf::NavigationController *navigation = nullptr;
};
