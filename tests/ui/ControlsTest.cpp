/*
 * Drives single controls in a 320×568 window on virtual time and checks the events they send and
 * the state they keep. Each test builds a `ControlsScreen`, adds controls, acts through its
 * `TestDriver` with taps, drags, typing and keys, and advances the scheduler where the code waits
 * on animations. `FixedMeasurer` replaces the shared text measurer for one test so label sizes
 * follow hand arithmetic; the others use the real measurer. Delegates below record their calls so
 * the order of callbacks can be compared with the control events and keyboard notifications.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardStandIn.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace pf;

namespace {

// Every glyph 10 points wide and every line 20 high, so layouts can be checked by hand.
class FixedMeasurer : public TextMeasurer {
public:
    // Lays the text out as one long run of 10-point glyphs: it wraps into as many 20-point lines
    // as the width limit needs, capped by `maxLines` when positive, then clips the height to the
    // limit. For 25 characters and a 100-wide limit the run is 250, so three lines or 60 high when
    // wrapping, one line or 20 high when not.
    QSizeF measure(const QString &text, const Font &, QSizeF limit, bool wrap, int maxLines) const override
    {
        // A width limit of zero or less counts as unlimited.
        const qreal maxWidth = limit.width() > 0 ? limit.width() : 1e7;
        const qreal natural = text.size() * 10.0;
        int lines = wrap ? int(std::ceil(natural / maxWidth)) : 1;
        if (maxLines > 0)
            lines = std::min(lines, maxLines);
        const qreal height = lines * 20.0;
        // The width never exceeds the limit, and the height is clipped only when a positive height
        // limit is given.
        return {std::min(natural, maxWidth), limit.height() > 0 ? std::min(height, limit.height()) : height};
    }
};

// Members are built in order: the scheduler first, then the window, then the driver, which holds
// the window's address and so must come after it.
struct ControlsScreen {
    ScopedVirtualScheduler scheduler;
    Window window{QRectF(0, 0, 320, 568)};
    TestDriver driver{&window};
};

} // namespace

TEST(Label, FittingSizeGoesThroughTheSharedMeasurer)
{
    TextMeasurer::setShared(std::make_unique<FixedMeasurer>());
    // The title has 25 characters, 250 points wide in the fixed measurer.
    Label label(QRectF(0, 0, 100, 20), QStringLiteral("twenty-five characters!!!"));
    EXPECT_EQ(label.sizeThatFits(QSizeF(100, 0)), QSizeF(100, 20)) << "one line is cut to the width";
    label.setNumberOfLines(0);
    EXPECT_EQ(label.sizeThatFits(QSizeF(100, 0)), QSizeF(100, 60));
    // Three 20-point lines need 60, but the given height of 45 wins.
    EXPECT_EQ(label.sizeThatFits(QSizeF(100, 45)), QSizeF(100, 45)) << "never above the limit";
    label.setNumberOfLines(2);
    EXPECT_EQ(label.sizeThatFits(QSizeF(100, 0)), QSizeF(100, 40));
    // Clearing the replacement lets `shared()` below return the real measurer, which the rest of
    // this test relies on.
    TextMeasurer::setShared(nullptr);

    // The real measurer wraps Chinese text and grows with the font.
    const TextMeasurer &real = TextMeasurer::shared();
    const QString text = QStringLiteral("物业缴费账单已经生成，请及时缴纳");
    // The same text at width 100 must wrap into more lines than at 300.
    EXPECT_GT(real.heightForWidth(text, Font::systemFont(15), 100),
              real.heightForWidth(text, Font::systemFont(15), 300));
    EXPECT_GT(real.width(text, Font::systemFont(17)), real.width(text, Font::systemFont(12)));
    // Without wrapping and held to one line, the measured width stays within the 120-point limit.
    EXPECT_LE(real.measure(text, Font::systemFont(17), QSizeF(120, 30), false, 1).width(), 120);
}

TEST(Button, StateLooksFallBackToNormalAndTapsSendActionsInOrder)
{
    ControlsScreen s;
    auto *button = new Button(QRectF(20, 20, 100, 44));
    s.window.addSubview(button);
    button->setTitle(QStringLiteral("登录"));
    button->setTitle(QStringLiteral("已选"), Control::Selected);
    button->setTitleColor(Color::redColor(), Control::Highlighted);
    // With no title set for Highlighted, the Normal title is used.
    EXPECT_EQ(button->titleForState(Control::Highlighted), QStringLiteral("登录"));
    EXPECT_EQ(button->titleColorForState(Control::Highlighted), Color::redColor());
    // With no colour set for Normal, the title colour is white.
    EXPECT_EQ(button->titleColorForState(Control::Normal), Color::whiteColor());
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("已选"));
    // For the combined state the Selected title wins over the Normal fallback.
    EXPECT_EQ(button->titleForState(Control::Selected | Control::Highlighted), QStringLiteral("已选"));
    button->setSelected(false);

    QStringList events;
    button->addTarget(Control::TouchDown,
                      [&](Control *c) { events << (c->isHighlighted() ? "down+lit" : "down"); });
    button->addTarget(Control::TouchUpInside, [&](Control *) { events << "up inside"; });
    button->addTarget(Control::TouchUpOutside, [&](Control *) { events << "up outside"; });
    EXPECT_TRUE(s.driver.tapText(QStringLiteral("登录")));
    EXPECT_EQ(events, (QStringList{"down+lit", "up inside"}));
    // The highlight ends when the touch is lifted.
    EXPECT_FALSE(button->isHighlighted());

    // Dragged far away before release: no action.
    events.clear();
    // Starts on the button's centre, (20 + 50, 20 + 22), and ends far outside it, so the button
    // still highlights on touch down but sends TouchUpOutside instead of TouchUpInside.
    s.driver.drag(QPointF(70, 42), QPointF(300, 500));
    EXPECT_EQ(events, (QStringList{"down+lit", "up outside"}));

    // Disabled takes the touch but acts on nothing; interaction off lets it through.
    events.clear();
    button->setEnabled(false);
    // A disabled button still takes the touch, so the tap reports handled, but it sends none of
    // the actions recorded above.
    EXPECT_TRUE(s.driver.tap(button));
    button->setEnabled(true);
    button->setUserInteractionEnabled(false);
    // With user interaction off, the tap is not taken at all.
    EXPECT_FALSE(s.driver.tap(button));
    EXPECT_TRUE(events.isEmpty());
}

TEST(Button, WinsOverATapRecogniserOfItsSuperview)
{
    ControlsScreen s;
    auto *panel = new View(QRectF(0, 0, 320, 200));
    auto *button = new Button(QRectF(10, 10, 80, 40));
    button->setTitle(QStringLiteral("确定"));
    s.window.addSubview(panel);
    panel->addSubview(button);
    int panelTaps = 0, buttonTaps = 0;
    // The panel's tap action is attached to the button's superview, so a tap on the button must
    // reach only the button.
    panel->addTapAction([&] { ++panelTaps; });
    button->addTarget(Control::TouchUpInside, [&](Control *) { ++buttonTaps; });
    s.driver.tap(button);
    // A point inside the panel but outside the button, so only the panel's action runs.
    s.driver.tapAt(QPointF(200, 150));
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(panelTaps, 1);
}

namespace {

struct RecordingDelegate : TextFieldDelegate {
    QStringList calls;
    bool allowBegin = true;
    int maxLength = 1000;
    bool textFieldShouldBeginEditing(TextField *) override
    {
        calls << "shouldBegin";
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField *) override { calls << "didBegin"; }
    void textFieldDidEndEditing(TextField *) override { calls << "didEnd"; }
    bool textFieldShouldChangeCharacters(TextField *field, int location, int length,
                                         const QString &text) override
    {
        // Judges the text the change would produce, so with `maxLength` 3 typing "12345" stops at
        // "123".
        return field->textAfterChange(location, length, text).size() <= maxLength;
    }
    bool textFieldShouldReturn(TextField *field) override
    {
        calls << "shouldReturn";
        // Resigning here is what ends editing when Return is pressed.
        field->resignFirstResponder();
        return true;
    }
};

} // namespace

TEST(TextField, FocusEditingAndKeyboardNotificationsComeInOrder)
{
    ControlsScreen s;
    QStringList log;
    // A plain object that only serves as the owner of the notification registrations below.
    QObject observer;
    auto &center = NotificationCenter::defaultCenter();
    QRectF shownEnd;
    for (const QString &name :
         {QString(Keyboard::WillShowNotification), QString(Keyboard::WillHideNotification),
          QString(Keyboard::DidShowNotification)}) {
        // `name` is captured by value so each observer logs its own notification name.
        center.addObserver(&observer, name, [&, name](const Notification &n) {
            log << name;
            if (name == QString(Keyboard::WillShowNotification))
                shownEnd = n.userInfo.value(QString(Keyboard::FrameEndUserInfoKey)).toRectF();
        });
    }
    auto *phone = new TextField(QRectF(20, 100, 280, 40));
    auto *code = new TextField(QRectF(20, 150, 280, 40));
    phone->setPlaceholder(QStringLiteral("手机号"));
    s.window.addSubview(phone);
    s.window.addSubview(code);
    RecordingDelegate delegate;
    phone->setDelegate(&delegate);
    phone->addTarget(Control::EditingDidBegin, [&](Control *) { log << "EditingDidBegin"; });
    phone->addTarget(Control::EditingChanged, [&](Control *) { log << "EditingChanged"; });
    phone->addTarget(Control::EditingDidEnd, [&](Control *) { log << "EditingDidEnd"; });

    ASSERT_TRUE(s.driver.typeText(s.driver.findByText(QStringLiteral("手机号")), QStringLiteral("13")));
    EXPECT_EQ(delegate.calls, (QStringList{"shouldBegin", "didBegin"}));
    // The field sends EditingDidBegin before the keyboard's will-show notification, then one
    // EditingChanged per typed character. DidShow is missing because virtual time has not moved
    // yet.
    EXPECT_EQ(log, (QStringList{"EditingDidBegin", QString(Keyboard::WillShowNotification), "EditingChanged",
                                "EditingChanged"}));
    // The keyboard's end frame is 216 high at the bottom of the 568-high window, so its top is at
    // 352.
    EXPECT_EQ(shownEnd, QRectF(0, 568 - 216, 320, 216));
    EXPECT_EQ(phone->text(), QStringLiteral("13"));
    EXPECT_EQ(s.window.firstResponder(), phone);

    // Moving to the next field keeps the keyboard up.
    log.clear();
    ASSERT_TRUE(s.driver.typeText(code, QStringLiteral("x")));
    // Only the first field has targets, so moving focus logs its EditingDidEnd and no keyboard
    // hide or show.
    EXPECT_EQ(log, (QStringList{"EditingDidEnd"}));
    s.scheduler->advance(Keyboard::kDuration);
    // DidShow arrives only once the keyboard's duration has passed on the virtual scheduler.
    EXPECT_EQ(log.last(), QString(Keyboard::DidShowNotification));

    log.clear();
    s.window.endEditing(true);
    EXPECT_EQ(s.window.firstResponder(), nullptr);
    // Ending editing logs only WillHide, since a did-hide notification has no observer here.
    EXPECT_EQ(log, (QStringList{QString(Keyboard::WillHideNotification)}));
}

TEST(TextField, TheWindowDrawsAKeyboardWhileEditingThatTakesNoTaps)
{
    ControlsScreen s;
    auto *field = new TextField(QRectF(20, 100, 280, 40));
    auto *below = new Button(QRectF(20, 450, 280, 44));
    int taps = 0;
    below->addTarget(Control::TouchUpInside, [&](Control *) { ++taps; });
    s.window.addSubview(field);
    s.window.addSubview(below);
    // No keyboard is drawn before any editing starts.
    EXPECT_TRUE(s.driver.findAll<KeyboardStandIn>().empty());

    ASSERT_TRUE(s.driver.typeText(field, QStringLiteral("a")));
    // The keyboard view is checked only after its animation time has passed.
    s.scheduler->advance(Keyboard::kDuration);
    const std::vector<KeyboardStandIn *> keyboards = s.driver.findAll<KeyboardStandIn>();
    ASSERT_EQ(keyboards.size(), 1u);
    EXPECT_EQ(keyboards.front()->frame(), Keyboard::shownFrame(568));
    // A desktop types on its own keyboard: a click where the keys are drawn reaches what lies beneath.
    EXPECT_EQ(s.window.hitTest(QPointF(160, 470)), below);

    s.window.endEditing(true);
    s.scheduler->advance(Keyboard::kDuration);
    // After editing ends and the hide animation time passes, the keyboard view is gone.
    EXPECT_TRUE(s.driver.findAll<KeyboardStandIn>().empty());
}

TEST(TextField, DelegateMayRefuseFocusAndEditsAndHandlesReturn)
{
    ControlsScreen s;
    auto *field = new TextField(QRectF(20, 100, 280, 40));
    s.window.addSubview(field);
    RecordingDelegate delegate;
    field->setDelegate(&delegate);

    delegate.allowBegin = false;
    // When the delegate refuses to begin editing, typing fails and the field never starts editing.
    EXPECT_FALSE(s.driver.typeText(field, QStringLiteral("1")));
    EXPECT_FALSE(field->isEditing());

    delegate.allowBegin = true;
    delegate.maxLength = 3;
    ASSERT_TRUE(s.driver.typeText(field, QStringLiteral("12345")));
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    s.driver.pressKey(Qt::Key_Backspace);
    // Backspace removes the last character; the delegate allows it since the result is shorter.
    EXPECT_EQ(field->text(), QStringLiteral("12"));

    s.driver.pressKey(Qt::Key_Return);
    EXPECT_TRUE(delegate.calls.contains("shouldReturn"));
    EXPECT_FALSE(field->isFirstResponder());
    // Resigning inside `textFieldShouldReturn` ends editing, so didEnd is the delegate's last
    // call.
    EXPECT_EQ(delegate.calls.last(), "didEnd");
}

TEST(TextField, NumberPadsTypeOnlyTheirKeysAndSecureEntryHidesTheText)
{
    ControlsScreen s;
    auto *field = new TextField(QRectF(20, 100, 280, 40));
    s.window.addSubview(field);
    // Each case is the keyboard type, the characters typed and the text expected: the number pad
    // keeps digits only, the decimal pad adds the point, the phone pad keeps +, digits and # but
    // drops the space, and the default keyboard keeps everything.
    const std::vector<std::tuple<KeyboardType, QString, QString>> cases = {
        {KeyboardType::NumberPad, "a1.2#", "12"},
        {KeyboardType::DecimalPad, "a1.2#", "1.2"},
        {KeyboardType::PhonePad, "+86 1#", "+861#"},
        {KeyboardType::Default, "ab 1", "ab 1"},
    };
    for (const auto &[type, typed, expected] : cases) {
        // The text is emptied before each case so results don't pile up.
        field->setText({});
        field->setKeyboardType(type);
        s.driver.typeText(field, typed);
        EXPECT_EQ(field->text(), expected) << typed.toStdString();
    }
    field->setText(QStringLiteral("secret"));
    field->setSecureTextEntry(true);
    // Secure entry changes what the underlying line edit shows, not the field's text.
    EXPECT_NE(field->lineEdit()->displayText(), QStringLiteral("secret"));
    field->setSecureTextEntry(false);
    EXPECT_EQ(field->lineEdit()->displayText(), QStringLiteral("secret"));
}

TEST(TextField, ClearButtonShowsWhileEditingAndAsksTheDelegate)
{
    ControlsScreen s;
    auto *field = new TextField(QRectF(20, 100, 280, 40));
    field->setClearButtonMode(TextField::ClearButtonMode::WhileEditing);
    s.window.addSubview(field);
    int changes = 0;
    field->addTarget(Control::EditingChanged, [&](Control *) { ++changes; });
    // Setting the text in code sends no EditingChanged, so the final count of 1 comes from the
    // clear tap alone.
    field->setText(QStringLiteral("abc"));
    // The clear button is the field's first subview.
    View *clear = field->subviews().front();
    EXPECT_TRUE(clear->isHidden());
    s.driver.tap(field);
    // With the WhileEditing mode the button appears once the tap starts editing.
    EXPECT_FALSE(clear->isHidden());
    EXPECT_TRUE(s.driver.tap(clear));
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(changes, 1);
}

TEST(TextView, PlaceholderEditingAndReadOnly)
{
    ControlsScreen s;
    auto *view = new TextView(QRectF(10, 10, 300, 100));
    view->setPlaceholder(QStringLiteral("说点什么..."));
    s.window.addSubview(view);
    // With no text, the placeholder is the only text the driver sees.
    EXPECT_EQ(s.driver.visibleTexts(), (QStringList{QStringLiteral("说点什么...")}));
    ASSERT_TRUE(s.driver.typeText(view, QStringLiteral("第一行\n第二行")));
    EXPECT_EQ(view->text(), QStringLiteral("第一行\n第二行"));
    // Editing ends before the view is made read-only; after that, typing fails to start.
    view->resignFirstResponder();
    view->setEditable(false);
    EXPECT_FALSE(s.driver.typeText(view, QStringLiteral("x")));
}

TEST(TextView, PlaceholderTakesItsOwnTint)
{
    ControlsScreen s;
    auto *view = new TextView(QRectF(10, 10, 300, 100));
    view->setPlaceholder(QStringLiteral("留言信息..."));
    s.window.addSubview(view);
    // No placeholder colour is set until one is given.
    EXPECT_FALSE(view->placeholderColor().has_value());
    // The platform's own placeholder colour, read before any tint, to show that the tint below
    // really differs from it.
    const QColor platformGrey = view->textEdit()->palette().color(QPalette::PlaceholderText);

    view->setPlaceholderColor(Color::rgb255(200, 0, 0));
    view->setFont(Font::systemFont(15)); // restyling keeps the tint
    EXPECT_EQ(view->textEdit()->palette().color(QPalette::PlaceholderText), QColor(200, 0, 0));
    EXPECT_NE(platformGrey, QColor(200, 0, 0));
    // The placeholder tint leaves the palette's text colour black.
    EXPECT_EQ(view->textEdit()->palette().color(QPalette::Text), QColor(Qt::black))
        << "the text keeps its colour";
}

TEST(Switch, TapFlipsAndSendsValueChangedButCodeDoesNot)
{
    ControlsScreen s;
    auto *sw = new Switch(QRectF(200, 10, 0, 0));
    s.window.addSubview(sw);
    // A frame given zero size takes the switch's fixed size.
    EXPECT_EQ(sw->frame().size(), Switch::kSize);
    std::vector<bool> values;
    sw->addTarget(Control::ValueChanged,
                  [&](Control *c) { values.push_back(static_cast<Switch *>(c)->isOn()); });
    s.driver.tap(sw);
    s.driver.tap(sw);
    // Turning the switch on in code sends no ValueChanged, so only the two taps are recorded.
    sw->setOn(true);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(sw->isOn());
}

TEST(PageControl, TapsBesideTheCurrentDotMoveOnePage)
{
    ControlsScreen s;
    auto *pages = new PageControl(QRectF(0, 0, 320, 37));
    pages->setNumberOfPages(3);
    s.window.addSubview(pages);
    int changes = 0;
    pages->addTarget(Control::ValueChanged, [&](Control *) { ++changes; });
    // A tap right of the current dot moves one page on: 0 to 1, then 1 to 2.
    s.driver.tapAt(QPointF(300, 18));
    s.driver.tapAt(QPointF(300, 18));
    // A tap on the last page changes nothing and sends no event, so the count ends at 3: two
    // forward and one back.
    s.driver.tapAt(QPointF(300, 18)); // already on the last page
    EXPECT_EQ(pages->currentPage(), 2);
    // A tap left of the current dot moves back one page, to 1.
    s.driver.tapAt(QPointF(10, 18));
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes, 3);
    pages->setHidesForSinglePage(true);
    pages->setNumberOfPages(1);
    // With hiding for a single page on, setting one page hides the control.
    EXPECT_TRUE(pages->isHidden());
}

TEST(ActivityIndicator, SpinsOnTheSchedulerAndHidesWhenStopped)
{
    ControlsScreen s;
    ActivityIndicatorView spinner;
    // The indicator is hidden until it starts animating.
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_FALSE(spinner.isHidden());
    s.scheduler->advance(0.25);
    // A quarter second of virtual time moves the phase to 3.
    EXPECT_EQ(spinner.phase(), 3);
    spinner.stopAnimating();
    s.scheduler->advance(1);
    // After stopping, more virtual time leaves the phase where it was.
    EXPECT_EQ(spinner.phase(), 3);
    EXPECT_TRUE(spinner.isHidden());
}

namespace {

// One column of five rows; each row the user picks is recorded in order.
struct Buildings : PickerViewDelegate {
    QStringList names{"1栋", "2栋", "3栋", "4栋", "5栋"};
    QList<int> selected;
    int numberOfRows(PickerView *, int) override { return int(names.size()); }
    QString titleForRow(PickerView *, int row, int) override { return names[row]; }
    void didSelectRow(PickerView *, int row, int) override { selected << row; }
};

} // namespace

TEST(PickerView, DragsAndTapsSelectRowsAndTellTheDelegate)
{
    ControlsScreen s;
    auto *picker = new PickerView(QRectF(0, 300, 320, 216));
    Buildings buildings;
    picker->setDelegate(&buildings);
    s.window.addSubview(picker);
    // The picker starts on row 0.
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);

    // Dragging up by two rows turns the wheel two rows on.
    s.driver.drag(QPointF(160, 408), QPointF(160, 408 - 2 * PickerView::kRowHeight));
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    // A tap one row below the middle selects the next row; far past the end stops at the last.
    s.driver.tapAt(QPointF(160, 408 + PickerView::kRowHeight));
    // A drag of 190 points upward goes past the end and stops at the last row, 4.
    s.driver.drag(QPointF(160, 500), QPointF(160, 310));
    // Each user action tells the delegate once: the drag to 2, the tap to 3 and the long drag to
    // 4.
    EXPECT_EQ(buildings.selected, (QList<int>{2, 3, 4}));
    picker->selectRow(1, 0);
    EXPECT_EQ(buildings.selected.size(), 3) << "selecting in code tells no one";
    // A column that doesn't exist reports -1.
    EXPECT_EQ(picker->selectedRowInComponent(5), -1);
}

TEST(DatePicker, StepsMinutesAndKeepsWithinItsRange)
{
    ControlsScreen s;
    auto *picker = new DatePicker(QRectF(0, 300, 320, 216));
    s.window.addSubview(picker);
    picker->setMode(DatePicker::Mode::Time);
    picker->setMinuteInterval(10);
    picker->setDate(QDateTime(QDate(2015, 3, 1), QTime(9, 20)));
    // A 10-minute interval gives six minute rows, from 0 to 50.
    EXPECT_EQ(picker->picker()->numberOfRowsInComponent(1), 6);
    // 9:20 is the third row of the minute column, index 2.
    EXPECT_EQ(picker->picker()->selectedRowInComponent(1), 2);
    int changes = 0;
    picker->addTarget(Control::ValueChanged, [&](Control *) { ++changes; });
    const QRectF minutes = picker->picker()->rectForComponent(1);
    // A tap one row below the middle of the minute column steps the time by one interval, from
    // 9:20 to 9:30.
    s.driver.tapAt(QPointF(minutes.center().x(), 408 + PickerView::kRowHeight));
    EXPECT_EQ(picker->date().time(), QTime(9, 30));
    EXPECT_EQ(changes, 1);

    picker->setMaximumDate(QDateTime(QDate(2015, 3, 1), QTime(9, 0)));
    // Lowering the maximum to 9:00 pulls the current date down to it.
    EXPECT_EQ(picker->date().time(), QTime(9, 0));
    picker->setMode(DatePicker::Mode::Date);
    EXPECT_EQ(picker->picker()->numberOfComponents(), 3);
    EXPECT_EQ(picker->picker()->numberOfRowsInComponent(2), 31);
}
