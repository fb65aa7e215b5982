// Screens made by class name receive named values as their Qt properties.
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct CardRecord {
    QString name;
};

} // namespace

// Registers the shared_ptr type with Qt's meta-type system so QVariant::fromValue can carry it and
// the card property can accept it.
Q_DECLARE_METATYPE(std::shared_ptr<CardRecord>)

namespace {

// Declares cardId, card and opener as MEMBER properties, so the registry can set them by name
// through the meta-object; colour is deliberately not declared.
class CardScreen : public pf::ViewController {
    Q_OBJECT
    Q_PROPERTY(QString cardId MEMBER cardId)
    Q_PROPERTY(std::shared_ptr<CardRecord> card MEMBER card)
    Q_PROPERTY(pf::ViewController *opener MEMBER opener)
public:
    QString cardId;
    std::shared_ptr<CardRecord> card;
    pf::ViewController *opener = nullptr;
};

// The message handler is a capture-less lambda, so it can reach the test's list only through this
// global.
QStringList *g_sink = nullptr;

} // namespace

TEST(ScreenValues, SetsDeclaredPropertiesAndLogsOthersOncePerName)
{
    pf::ScreenRegistry registry;
    registry.add<CardScreen>("CardScreen", true);
    auto record = std::make_shared<CardRecord>(CardRecord{"金卡"});
    pf::ViewController opener;

    QStringList warnings;
    g_sink = &warnings;
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { *g_sink << message; });
    std::unique_ptr<pf::ViewController> made;
    // Creating twice with the same undeclared colour value still yields one warning for it, which
    // shows the log is kept once per name.
    for (int i = 0; i < 2; ++i)
        made = registry.create("CardScreen", {{"cardId", QStringLiteral("20001")},
                                              {"card", QVariant::fromValue(record)},
                                              {"opener", QVariant::fromValue(&opener)},
                                              {"colour", QStringLiteral("red")}});
    // An unregistered class name gives null and is logged too, which makes the second warning.
    EXPECT_EQ(registry.create("Unknown", {{"cardId", QStringLiteral("1")}}), nullptr);
    qInstallMessageHandler(previous);

    auto *screen = dynamic_cast<CardScreen *>(made.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cardId, "20001");
    EXPECT_EQ(screen->card, record);
    EXPECT_EQ(screen->opener, &opener);
    // The undeclared value was dropped, not added as a dynamic property, and named once.
    EXPECT_FALSE(screen->property("colour").isValid());
    // Exactly two messages: one for colour, one for the unknown screen.
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.at(0).contains("colour"));
    EXPECT_TRUE(warnings.at(1).contains("Unknown"));
}

#include "ScreenValuesTest.moc"
