/*
 * Lets the user rate a complaint or repair and posts that rating once. viewDidLoad sets the
 * satisfied choice, then builds a two-button choice bar, a text box with a placeholder label under
 * it and a submit button, all moved down by PersonalRoadLayout::barShift. Submitting checks the
 * remark, picks the endpoint from `strType` and marks the screen as sending. reponseDatas for the
 * rating tag hides the HUD and pops to the root. requestDidFinish clears the sending flag after
 * any outcome other than a reply, so the rating can be sent again.
 */
#include "app/repairs/CommentViewController.h"

#include "app/common/AppStyle.h"
#include "app/repairs/PersonalRoadLayout.h"
#include "app/shell/Hud.h"
#include "app/views/KeyboardDoneToolbar.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"

namespace {

// Shown in the placeholder label at start, and put back when editing ends with an empty box.
const QString kCommentPlaceholder = QStringLiteral("输入评价内容...");

} // namespace

void CommentViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // isYes is set before createBaseView, because its updateButton call styles the two choice
    // buttons from that value.
    loadDefaultData();
    createBaseView();
}

void CommentViewController::createBaseView()
{
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(QStringLiteral("评价"), true);

    // Laid out below a 44-point title bar; the taller bar of 7.0 moves everything down.
    const qreal shift = PersonalRoadLayout::barShift();
    auto *bar =
        pf::add(view(), new pf::View(QRectF(10, 54 + shift, 300, 50)), {.background = pf::Color::clear()});
    // The two halves of the 300-point bar: satisfied on the left (x 0 to 150), not satisfied on
    // the right (x 150 to 300).
    m_btnYes = choiceButton(bar, QRectF(0, 0, 150, 50), QStringLiteral("满意"), kYesTag);
    m_btnNO = choiceButton(bar, QRectF(150, 0, 150, 50), QStringLiteral("不满意"), kNoTag);
    // Paints the starting choice; with isYes true, 满意 shows as chosen.
    updateButton();

    auto *panel =
        pf::add(view(), new pf::View(QRectF(0, 114 + shift, 320, 100)), {.background = pf::Color::clear()});
    auto *background = pf::add(panel, new pf::ImageView(QRectF(10, 10, 300, 80)));
    background->setImage(
        pf::Image::named(QStringLiteral("addressBg_2")).resizable(pf::EdgeInsets{10, 0, 10, 0}));
    // The placeholder is a label on the background image, not text inside the box. The text view
    // (x 15, y 20 in the panel) lies over it, and the delegate methods below clear the label and
    // put it back.
    m_lblPlaceholder = pf::add(background, new pf::Label(QRectF(10, 10, 200, 20), kCommentPlaceholder),
                               {.background = pf::Color::clear(),
                                .textColor = pf::Color::lightGray(),
                                .font = pf::Font::systemFont(13)});
    m_textComment =
        pf::add(panel, new pf::TextView(QRectF(15, 20, 270, 60)), {.background = pf::Color::clear()});
    m_textComment->setDelegate(this);
    // The keyboard's Done bar calls resignKeyboard, which only dismisses the keyboard.
    m_textComment->setInputAccessoryView(KeyboardDoneToolbar::make([this] { resignKeyboard(); }));

    m_submit = pf::add(view(), new pf::Button(QRectF(10, 229 + shift, 300, 40)));
    m_submit->setTitle(QStringLiteral("提交"));
    m_submit->setTitleColor(pf::Color::black());
    m_submit->setBackgroundImage(pf::Image::named(QStringLiteral("btn_up")));
    m_submit->setBackgroundImage(pf::Image::named(QStringLiteral("btn_down")), pf::Control::Highlighted);
    m_submit->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPresedComment(); });
}

pf::Button *CommentViewController::choiceButton(pf::View *bar, const QRectF &frame, const QString &title,
                                                int tag)
{
    auto *button = pf::add(bar, new pf::Button(frame));
    button->setTitle(title);
    button->setTag(tag);
    // The tag is captured by value, so each button reports its own choice.
    button->addTarget(pf::Control::TouchUpInside, [this, tag](pf::Control *) { didPressedYesOrNo(tag); });
    return button;
}

void CommentViewController::didPressedYesOrNo(int tag)
{
    // A tag other than the two choice tags leaves isYes as it was, but still restyles the buttons.
    if (tag == kYesTag)
        isYes = true;
    else if (tag == kNoTag)
        isYes = false;
    updateButton();
}

void CommentViewController::updateButton()
{
    // Each side switches between its own up and down images. Example: isYes true gives the left
    // button btn_left_down.png, an orange title and the selected icon, and the right button
    // btn_right_up.png, a black title and the unselected icon.
    const auto style = [](pf::Button *button, bool chosen, const QString &side) {
        button->setBackgroundImage(
            pf::Image::named(QStringLiteral("btn_%1_%2.png").arg(side, chosen ? "down" : "up")));
        button->setTitleColor(chosen ? pf::Color::orangeColor() : pf::Color::black());
        button->setImage(pf::Image::named(chosen ? QStringLiteral("btn_selected.png")
                                                 : QStringLiteral("btn_unselected.png")));
    };
    style(m_btnYes, isYes, QStringLiteral("left"));
    style(m_btnNO, !isYes, QStringLiteral("right"));
}

void CommentViewController::didPresedComment()
{
    // Taps are ignored while a rating is out. The flag is cleared only when there is no reply, so
    // once a reply arrives no second send can start before the pop.
    if (m_sending)
        return;
    // An empty remark stops here with an alert; nothing is sent and the sending flag stays clear.
    if (m_textComment->text().isEmpty()) {
        showAlertMsg(QStringLiteral("请先填写评价内容 ！"));
        return;
    }
    fetchComplaint();
}

void CommentViewController::showAlertMsg(const QString &message)
{
    auto *alert = new pf::AlertView(QStringLiteral("温馨提示"), message, nullptr, QStringLiteral("确定"));
    alert->show(view()->window());
}

void CommentViewController::fetchComplaint()
{
    const QString remark = m_textComment->text();
    // is_consent and score both carry "1" for satisfied and "0" for not satisfied.
    const QString choice = isYes ? QStringLiteral("1") : QStringLiteral("0");
    // Types "1" and "2" share the complaint endpoint, keyed by complain_id. Any type other than
    // "1", "2" or "3" sends nothing and leaves the flag clear.
    if (strType == QStringLiteral("1") || strType == QStringLiteral("2")) {
        // The flag is set before the request goes out, so a second tap during the HUD is dropped.
        m_sending = true;
        hud::showLoading();
        addRequestOperation(signRequestURL(QStringLiteral("/1.0/complain/comments")),
                            {{QStringLiteral("complain_id"), strComplain_id},
                             {QStringLiteral("is_consent"), choice},
                             {QStringLiteral("final_evaluate_note"), remark}},
                            kRatingTag, Post);
    } else if (strType == QStringLiteral("3")) {
        // Personal repairs go to the score endpoint, with the same id sent as repairs_id.
        m_sending = true;
        hud::showLoading();
        addRequestOperation(signRequestURL(QStringLiteral("/1.0/personalRepairsInfo/score")),
                            {{QStringLiteral("repairs_id"), strComplain_id},
                             {QStringLiteral("score"), choice},
                             {QStringLiteral("content"), remark}},
                            kRatingTag, Post);
    }
}

void CommentViewController::reponseDatas(const QJsonObject &, int tag)
{
    // Replies under other tags are ignored, and the HUD is left as it is.
    if (tag != kRatingTag)
        return;
    hud::hideLoading();
    // Pops to the root, not one level back. Without a navigation controller the screen stays where
    // it is.
    if (pf::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}

// Only the rating tag is handled here. A Reply keeps m_sending set, because reponseDatas then
// leaves the screen.
void CommentViewController::requestDidFinish(int tag, RequestOutcome outcome)
{
    // A failed rating (its text shown by the base) may be sent again.
    if (tag == kRatingTag && outcome != RequestOutcome::Reply)
        m_sending = false;
}

void CommentViewController::textViewDidBeginEditing(pf::TextView *)
{
    // Clears the placeholder as soon as editing starts, whatever the box holds.
    m_lblPlaceholder->setText(QString());
}

void CommentViewController::textViewDidEndEditing(pf::TextView *textView)
{
    // The placeholder comes back only for an empty box, and its light-gray color is set again.
    if (textView->text().isEmpty()) {
        m_lblPlaceholder->setText(kCommentPlaceholder);
        m_lblPlaceholder->setTextColor(pf::Color::lightGray());
    }
    textView->resignFirstResponder();
}

void CommentViewController::resignKeyboard()
{
    m_textComment->resignFirstResponder();
}

void CommentViewController::backPressed(pf::Control *)
{
    // Back leaves the screen through popIfNavigated, and no rating is sent.
    popIfNavigated(true);
}
