/*
 * Shows the feedback form: a text view inside a bordered box on a scroll view, a submit button,
 * and a full-size control behind them that ends editing when tapped. From viewDidLoad until the
 * destructor, it observes the keyboard's will-show and will-hide notifications. On show it lifts
 * the form (480-tall screen only) and sets a negative top inset, and on hide it undoes both.
 * Submitting sends the text untrimmed through LMClientAPI under a loading HUD, and the reply picks
 * a success or an error HUD.
 */
#include "app/shell/personal/ContactViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/net/LMClientAPI.h"
#include "app/shell/Hud.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

ContactViewController::ContactViewController() = default;

ContactViewController::~ContactViewController()
{
    // The observers were added with lambdas capturing this, so they are removed here; otherwise a
    // later keyboard notification would run them against a destroyed controller.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void ContactViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("意见反馈"), true);
    buildViews();
    listenToKeyboard();
    if (pf::Screen::isTall()) {
        // Runs after buildViews, because it adjusts the scroll view and tap-catching control that
        // buildViews created.
        UIViewIPhone5View::fixYForIPhone5(m_sv, false, true);
        UIViewIPhone5View::fixYForIPhone5(m_control, false, true);
    }
    m_txtContent->setPlaceholder(kPlaceholder);
}

void ContactViewController::buildViews()
{
    // The form starts below the top bar's image when there is one, otherwise at y 64. The scroll
    // view and control fill the rest of a 480-point height, e.g. 416 for a top of 64.
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    m_sv = pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, 480 - top)),
                   {.background = AppColor::pageGrey()});
    // Added before the box, the field and the button, so taps that miss those reach this control
    // and dismiss the keyboard.
    m_control = pf::add(m_sv, new pf::Control(QRectF(0, 0, 320, 480 - top)));
    m_control->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { hideKeyboardClicked(); });
    m_borderImage = pf::add(m_sv, new pf::ImageView(QRectF(10, 70, 300, 170)),
                            {.background = pf::Color::whiteColor(),
                             .cornerRadius = 4,
                             .borderWidth = 1,
                             .borderColor = AppColor::fieldBorder()});
    m_txtContent = pf::add(
        m_sv, new pf::TextView(QRectF(15, 75, 290, 160)),
        {.background = pf::Color::clear(), .textColor = AppColor::bodyText(), .font = AppFont::input()});
    m_sureBtn = pf::add(m_sv, new pf::Button(QRectF(10, 260, 300, 44)),
                        {.background = AppColor::brand(),
                         .textColor = pf::Color::whiteColor(),
                         .font = pf::Font::boldSystemFont(17),
                         .cornerRadius = 4});
    m_sureBtn->setTitle(QStringLiteral("提交"));
    m_sureBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { submitClicked(); });
}

void ContactViewController::listenToKeyboard()
{
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    center.addObserver(this, QString(pf::Keyboard::WillShowNotification),
                       [this](const pf::Notification &) { keyboardWillShow(); });
    center.addObserver(this, QString(pf::Keyboard::WillHideNotification),
                       [this](const pf::Notification &) { keyboardWillHide(); });
}

void ContactViewController::keyboardWillShow()
{
    if (!m_shifted) {
        m_shifted = true;
        shiftForm(-1);
    }
    // Unlike the frame shift, the inset is applied on every show and on every screen height.
    // keyboardWillHide resets all edges to zero rather than restoring an earlier inset.
    pf::EdgeInsets insets = m_sv->contentInset();
    insets.top = -40;
    m_sv->setContentInset(insets);
}

void ContactViewController::keyboardWillHide()
{
    if (m_shifted) {
        m_shifted = false;
        shiftForm(1);
    }
    m_sv->setContentInset(pf::EdgeInsets{});
}

// Up (-1) or back down (+1), on the 3.5-inch screen only.
void ContactViewController::shiftForm(qreal direction)
{
    // Direction -1 moves the box and field up 20 and shrinks them by 30: the box goes from y 70,
    // height 170 to y 50, height 140. The button rises 65, from y 260 to 195. Direction +1 applies
    // exactly the reverse, so each shift must be paired with its undo, which m_shifted enforces.
    if (pf::Screen::bounds().height() != 480)
        return;
    for (pf::View *v : std::initializer_list<pf::View *>{m_borderImage, m_txtContent}) {
        QRectF frame = v->frame();
        frame.translate(0, 20 * direction);
        frame.setHeight(frame.height() + 30 * direction);
        v->setFrame(frame);
    }
    m_sureBtn->setFrame(m_sureBtn->frame().translated(0, 65 * direction));
}

void ContactViewController::hideKeyboardClicked()
{
    // Ends editing only when the field is editing; a background tap at any other time does
    // nothing.
    if (m_txtContent->isEditing())
        view()->endEditing(true);
}

void ContactViewController::submitClicked()
{
    const QString note = m_txtContent->text();
    // A note of only whitespace is refused locally and no request is made. Any other note is sent
    // as typed, surrounding blanks included.
    if (note.trimmed().isEmpty()) {
        hud::showErrMsg(QStringLiteral("请填写内容"), 2);
        return;
    }
    hud::showLoading(QStringLiteral("提交中..."));
    LMClientAPI::feetbackMyAdviceWithNote(
        note, this,
        [this](const QString &, const QJsonObject &reply) {
            // There are three outcomes. A reply ISNull treats as nil fails with a generic message.
            // A reply with an "ok" key counts as success whatever its value, and clears the field.
            // Any other reply shows its "reason", converted through QVariant so a non-string
            // reason still becomes text; a missing one gives an empty message.
            if (ISNull::isNilOfSender(reply)) {
                hud::hideLoadingWithErr(QStringLiteral("提交失败"), 2);
            } else if (reply.contains(QLatin1String("ok"))) {
                m_txtContent->setText(QString());
                hud::hideLoadingWithSuc(QStringLiteral("感谢你的意见!"), 1);
            } else {
                hud::hideLoadingWithErr(reply.value(QLatin1String("reason")).toVariant().toString(), 2);
            }
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 2); });
}

void ContactViewController::backClicked()
{
    popIfNavigated(true);
}

void ContactViewController::backPressed(pf::Control *)
{
    // The base-class back callback routes through backClicked, so both back paths pop the same
    // way.
    backClicked();
}
