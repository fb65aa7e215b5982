// The interface language: chosen once from the system's first language, kept in the settings, and the
// string table of the shipped bundle that goes with it.
#include "app/common/CurrentLanguage.h"

#include "app/common/Defaults.h"
#include "platform/foundation/LocalizedStrings.h"
#include "tests/common/StoreFixture.h"

#include <QLocale>

namespace {

class CurrentLanguageTest : public StoreFixture {
protected:
    ~CurrentLanguageTest() override { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
};

TEST_F(CurrentLanguageTest, TheFirstStartChoosesFromTheSystemAndLaterStartsKeepTheChoice)
{
    EXPECT_EQ(CurrentLanguage::bundle(), nullptr) << "no table before a language is chosen";
    const struct {
        QLocale system;
        const char *stored;
        const char *done;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "zh-Hans", "完成"},
        {QLocale(QLocale::Chinese, QLocale::China), "zh-Hans", "完成"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "ja", "完了"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        defaults::remove("currentLanguage");
        QLocale::setDefault(c.system);
        CurrentLanguage::initUserLanguage();
        EXPECT_EQ(CurrentLanguage::getPreferredLanguage(), c.stored);
        ASSERT_NE(CurrentLanguage::bundle(), nullptr);
        EXPECT_EQ(CurrentLanguage::bundle()->language(), c.stored);
        EXPECT_EQ(CurrentLanguage::bundle()->text("完成"), QString::fromUtf8(c.done));
    }

    // A stored choice wins over the system's language, and a new choice is stored.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CurrentLanguage::initUserLanguage();
    EXPECT_EQ(CurrentLanguage::getPreferredLanguage(), "ja");
    CurrentLanguage::setLanguage("zh-Hans");
    EXPECT_EQ(defaults::value("currentLanguage").toString(), "zh-Hans");
    EXPECT_EQ(pf::LocalizedStrings::shared().text("MediumInterval_M"), QString::fromUtf8("%d分钟"));
}

} // namespace
