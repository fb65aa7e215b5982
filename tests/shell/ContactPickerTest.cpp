// The address-book contact picker: which contacts it lists and how, the number it hands over, refused
// access, and a picker left while the address book is still being read.
#include "PersonalPagesFixture.h"
#include "app/shell/personal/EmportAddressBook.h"
#include "app/shell/personal/LinkPersonListController.h"
#include "platform/device/AddressBook.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace {

class Chooser : public QObject, public LinkPersonListDelegate {
public:
    void didChooseALinkPersonCompleted(const QString &mobile) override { chosen << mobile; }
    QStringList chosen;
};

class ContactPickerTest : public PersonalPagesFixture {
protected:
    LinkPersonListController *openPicker()
    {
        auto picker = std::make_unique<LinkPersonListController>();
        picker->setDelegate(&chooser);
        return open(std::move(picker));
    }
    Chooser chooser;
};

QStringList shownRows(LinkPersonListController *picker)
{
    QStringList rows;
    for (int section = 0; section < picker->tv()->numberOfSections(); ++section)
        for (int row = 0; row < picker->tv()->numberOfRowsInSection(section); ++row)
            rows << picker->pinYinArray().at(section) + ": " +
                        picker->tv()->cellForRowAtIndexPath(pf::IndexPath{section, row})->textLabel()->text();
    return rows;
}

} // namespace

TEST_F(ContactPickerTest, ListsNamedContactsWithALongEnoughNumberUnderTheirInitials)
{
    // Last, middle and first names, then the numbers in the card's order.
    devices->addressBook.setPeople({
        {"王", "", "芳", {"123456", "020123456", "13712345678"}}, // the first of 8 or more: 9 characters
        {"", "", "七位", {"1234567"}},                            // 7 characters only: not listed
        {"", "", "", {"13700000005"}},                            // no name: not listed
        {"李", "小", "娜", {"139-1234-5678"}},
        {"Smith", "", "John", {"13800000003"}},
        {"", "", "anna", {"13900000004"}}, // a Latin initial, upper-cased
        {"陈", "", "", {"+8613600000001"}},
        {"张", "", "伟", {}}, // no number: not listed
    });
    devices->addressBook.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    LinkPersonListController *picker = openPicker();
    EXPECT_FALSE(picker->isReading());
    EXPECT_EQ(picker->linkManCount(), 5);
    EXPECT_EQ(picker->pinYinArray(), QStringList({"A", "C", "L", "S", "W"}));
    EXPECT_EQ(picker->sectionIndexTitlesForTableView(picker->tv()), picker->pinYinArray());
    EXPECT_EQ(shownRows(picker),
              QStringList({"A: anna  13900000004", "C: 陈  +8613600000001", "L: 李 小 娜  139-1234-5678",
                           "S: Smith John  13800000003", "W: 王 芳  020123456"}));

    // The number goes over as the address book holds it, and the picker closes.
    ASSERT_TRUE(driver().tap(picker->tv()->cellForRowAtIndexPath(pf::IndexPath{2, 0})));
    flush();
    EXPECT_EQ(chooser.chosen, QStringList({"139-1234-5678"}));
    EXPECT_NE(topScreen(), picker);
}

TEST_F(ContactPickerTest, RefusedAccessSaysSoAndLeavesTheListEmpty)
{
    devices->addressBook.setPeople({{"李", "", "娜", {"13912345678"}}});
    devices->addressBook.setAuthorizationStatus(pf::AuthorizationStatus::Denied);
    LinkPersonListController *picker = openPicker();
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
    EXPECT_EQ(hud()->text(), LinkPersonListController::kRefused);
    EXPECT_EQ(picker->tv()->numberOfSections(), 0);
    EXPECT_EQ(topScreen(), picker);
    clock->advance(2);
    EXPECT_EQ(hud(), nullptr);
}

TEST_F(ContactPickerTest, APickerLeftBeforeTheReadEndsIsNotCalledBack)
{
    devices->addressBook.setPeople({{"李", "", "娜", {"13912345678"}}});
    devices->addressBook.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    pf::Screen::setHeight(568);
    std::vector<PVTabBarItemModel> models = {
        {0, "HomeViewController", "tab_home.png", "首页", "tab_home_pre.png"}};
    tabs = new PVTabBarViewController(models, 0);
    delegate->window()->setRootViewController(tabs);
    delegate->window()->makeKeyAndVisible();
    auto picker = std::make_unique<LinkPersonListController>();
    picker->setDelegate(&chooser);
    QPointer<LinkPersonListController> shown = picker.get();
    navigation()->pushViewController(picker.release(), false);
    shown->view();
    // The read is queued, not run: the clock has not moved.
    ASSERT_TRUE(shown->isReading());
    ASSERT_NE(hud(), nullptr);

    navigation()->popViewController(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(shown.isNull());
    EXPECT_EQ(hud(), nullptr);
    clock->advance(1);
    EXPECT_TRUE(chooser.chosen.isEmpty());
    EXPECT_EQ(devices->addressBook.accessRequestCount(), 1);
}

TEST(EmportAddressBook, GroupsByInitialInAddressBookOrderAndLeavesLetterlessNamesOut)
{
    QList<LinkPerson> contacts = {
        {"王 芳", "020123456", {}}, {"1号 门卫", "13700000001", {}}, {"吴 敏", "13700000002", {}},
        {"Āda", "13700000003", {}}, {"安 娜", "13700000004", {}},    {"wang", "13700000005", {}},
    };
    const LinkPersonSections sections = EmportAddressBook::handleLinkPerson(contacts);
    EXPECT_EQ(sections.pinYinArray, QStringList({"1", "A", "W"}));
    QStringList grouped;
    for (qsizetype i = 0; i < sections.dataArray.size(); ++i)
        for (const LinkPerson &contact : sections.dataArray.at(i))
            grouped << sections.pinYinArray.at(i) + ": " + contact.membername;
    EXPECT_EQ(grouped, QStringList({"1: 1号 门卫", "A: 安 娜", "W: 王 芳", "W: 吴 敏", "W: wang"}));
    // Each contact keeps its letter; one whose first character gives none is in no section.
    EXPECT_EQ(contacts.at(2).pinyin, "W");
    EXPECT_EQ(contacts.at(3).pinyin, "");

    // A letter with no contacts gives an empty section.
    EXPECT_EQ(EmportAddressBook::meberArrayToArray(contacts, {"B", "W"}).at(0).size(), 0);
}
