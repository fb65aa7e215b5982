/*
 * The payment-address form first asks the server's ID-card switch (kSwitchTag) and builds its form
 * only once that answers. Until then, a failed answer only reveals the reload button. List replies
 * go to the AddressCascade, which fills the province-to-room rows. save() checks the rows in
 * order, then postSave() posts the address through m_requests. saveAnswered either reports success
 * and lets the delegate decide whether to pop, or, on "type" 0, adds the ID row or toasts that the
 * identity check failed.
 */
#include "app/account/AddCommunityViewController.h"

#include "app/account/AddressFormLayout.h"
#include "app/common/AppStyle.h"
#include "app/common/DictionaryAccessors.h"
#include "app/common/LMUserDetail.h"
#include "app/common/ServiceHotline.h"
#include "app/shell/Hud.h"
#include "app/shell/ReloadButton.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

using Level = AddressCascade::Level;

AddCommunityViewController::AddCommunityViewController() = default;

AddCommunityViewController::~AddCommunityViewController()
{
    // Detaches the field's delegate so the field cannot call back into this destroyed controller.
    // The QPointer test is false if the field is already gone.
    if (m_textNum)
        m_textNum->setDelegate(nullptr);
}

qreal AddCommunityViewController::top() const
{
    // Form content starts below the bars: 64 points from system version 7.0 on, 44 before it.
    return pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
}

void AddCommunityViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(isActivity ? QStringLiteral("冲抵地址") : QStringLiteral("更改缴费地址"), true);
    AddressCascade::Options options;
    options.showsLoading = true;
    // showsLoading makes every list request show the HUD. The cascade is a QObject child of this
    // screen, because its constructor passes the screen as parent.
    m_cascade = new AddressCascade(this, std::move(options));
    m_isHaveIDCard = false;
    // The reload button re-sends the switch request. requestDidFinish unhides it when that request
    // fails before the form exists.
    m_reload = ReloadButton::add(view(), top(), [this] { loadSwitch(); });
    loadSwitch();
}

void AddCommunityViewController::loadSwitch()
{
    hud::showLoading(QString(""));
    // Sent through the base class's tagged requests, not m_requests, so the answer arrives in
    // reponseDatas and requestDidFinish with kSwitchTag.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/getIdcardSwith")), {}, kSwitchTag, Get);
}

void AddCommunityViewController::requestDidFinish(int tag, RequestOutcome outcome)
{
    // Without the switch's answer there is no form.
    if (tag == kSwitchTag && outcome != RequestOutcome::Reply && !m_scrollView)
        m_reload->setHidden(false);
}

void AddCommunityViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == kSwitchTag) {
        // The form is built once, after the switch has answered.
        hud::hideLoading();
        // A second switch answer, for example after a reload, must not build the form again.
        if (m_scrollView)
            return;
        // Only the exact string "on" turns the ID row on. Any other value, or a missing key,
        // leaves it off.
        m_isHaveIDCard = data.value(QStringLiteral("verify")).toString() == QLatin1String("on");
        layoutForm();
    } else {
        // Every other tag is a cascade list reply. handleReply ignores tags outside 11 to 17.
        m_cascade->handleReply(data, tag);
    }
}

void AddCommunityViewController::layoutForm()
{
    m_scrollView = pf::add(view(), new pf::ScrollView(QRectF(0, top(), 320, view()->frame().height())));
    // The lift is attached to the scroll view so editing the ID field can move the form above the
    // keyboard.
    m_lift.attach(m_scrollView);
    addressform::addHeading(m_scrollView, QStringLiteral("请设置地址"));
    addressform::addRows(m_cascade, m_scrollView, Level::Room);
    // The room row starts at rowY(Room) = 96 + 55 × 3 = 261 and is 40 high, ending at 301. The
    // button at 316 sits 15 points below it.
    m_finishButton = addressform::addFinishButton(m_scrollView, 316, QStringLiteral("finish"),
                                                  QStringLiteral("finish_click"), [this] { save(); });
    // Added before the tips exist, so addIdRow only moves the finish button, and the tips are then
    // placed under its new position.
    if (m_isHaveIDCard)
        addIdRow();
    const QString tips =
        isActivity
            ? QStringLiteral(
                  "您在设置冲抵物业费地址时，如果无法选择小区、楼栋、房间号，可能该地址暂未开通此活动，"
                  "请联系小区管理处或者拨打电话:") +
                  ServiceHotline::dashed() + QStringLiteral("。")
            : addressform::kPaymentTips;
    m_tips = addressform::addTips(m_scrollView, m_finishButton->frame().bottom() + 10, tips);
    // The content ends 50 points below the tips so the whole box can be scrolled into view.
    m_scrollView->setContentSize(QSizeF(320, m_tips->frame().bottom() + 50));
    // The scroll view was added after the top bar image, so the image is brought forward again to
    // stay visible.
    if (topBarImageView())
        view()->bringSubviewToFront(topBarImageView());
}

void AddCommunityViewController::addIdRow()
{
    // Set here too because a "type" 0 save reply can add the row later. From then on postSave
    // sends the typed digits.
    m_isHaveIDCard = true;
    // y = 261 + 40 + 10 = 311, ten points below the room row.
    const qreal y = addressform::rowY(Level::Room) + 40 + 10;
    pf::add(m_scrollView, new pf::ImageView(QRectF(10, y, 300, 40)), {.interaction = true})
        ->setImage(pf::Image::named(QStringLiteral("input_bg.png")));
    m_textNum = pf::add(m_scrollView, new pf::TextField(QRectF(15, y, 290, 40)),
                        {.background = pf::Color::clear(),
                         .font = AppFont::small(),
                         .placeholder = QStringLiteral("请输入产权人身份证后4位")});
    m_textNum->setKeyboardType(pf::KeyboardType::NumbersAndPunctuation);
    m_textNum->setReturnKeyType(pf::ReturnKeyType::Done);
    m_textNum->setDelegate(this);
    auto *note = pf::add(m_scrollView,
                         new pf::Label(QRectF(10, y + 50, 300, 20),
                                       QStringLiteral("产权人为多个时，输入任意一位产权人身份证后4位即可。")),
                         {.background = pf::Color::clear(),
                          .textColor = AppColor::secondaryText(),
                          .font = pf::Font::systemFont(11)});
    QRectF frame = m_finishButton->frame();
    // The note starts at y + 50 = 361 and is 20 high, so the finish button moves to 381 + 10 =
    // 391.
    frame.moveTop(note->frame().bottom() + 10);
    m_finishButton->setFrame(frame);
    // Added after a save: the tips box moves down with the finish button, which it would otherwise
    // cover, and the content still reaches below it.
    if (m_tips) {
        QRectF tips = m_tips->frame();
        tips.moveTop(frame.bottom() + 10);
        m_tips->setFrame(tips);
        m_scrollView->setContentSize(QSizeF(320, tips.bottom() + 50));
    }
}

void AddCommunityViewController::save()
{
    hud::showLoading(QString(""));
    // The HUD goes up before the checks. firstMissing walks province to community in order and the
    // toast names the first one not chosen.
    if (const std::optional<Level> missing = m_cascade->firstMissing(Level::Community)) {
        AddressCascade::toast(AddressCascade::missingText(*missing));
        return;
    }
    // Building and room are checked separately, each with a 3-second toast.
    if (!m_cascade->isChosen(Level::Building)) {
        AddressCascade::toast(QStringLiteral("您未选择楼栋或您的小区暂无相关信息，我们将尽快提供此服务！"),
                              3);
        return;
    }
    if (!m_cascade->isChosen(Level::Room)) {
        AddressCascade::toast(QStringLiteral("您未选择房间号或您的小区暂无相关信息，我们将尽快提供此服务！"),
                              3);
        return;
    }
    // The keyboard goes, which brings the form back into place, before the save is sent.
    if (m_textNum)
        m_textNum->resignFirstResponder();
    postSave();
}

void AddCommunityViewController::postSave()
{
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // Without a stored user the customer is a null string, which the form below sends as "".
    const QString customer = user ? user->nickname : QString();
    // The digits are sent only while the ID row exists. The QPointer check also covers a field
    // that has already been destroyed.
    const QString idText = m_isHaveIDCard && m_textNum ? m_textNum->text() : QString("");
    const QString flag = isActivity ? QStringLiteral("1") : QStringLiteral("0");
    // The customer's name and the ID digits never go into the log in full.
    pf::log("->%@->%@->%@->%@->%@->%@->%@->%@->%@", m_cascade->id(Level::Community), m_cascade->skyvane(),
            m_cascade->text(Level::Building), m_cascade->text(Level::Room), pf::redacted(customer),
            m_cascade->id(Level::Building), m_cascade->id(Level::Room), pf::redacted(idText), flag);
    const BaseHttpClient::Params form = {
        {QStringLiteral("v"), QStringLiteral("2")},
        {QStringLiteral("community_id"), m_cascade->id(Level::Community)},
        {QStringLiteral("skyvane_id"), m_cascade->skyvane()},
        {QStringLiteral("build"), m_cascade->text(Level::Building)},
        {QStringLiteral("room"), m_cascade->text(Level::Room)},
        {QStringLiteral("customer"), customer.isNull() ? QString("") : customer},
        {QStringLiteral("build_id"), m_cascade->id(Level::Building)},
        {QStringLiteral("room_id"), m_cascade->id(Level::Room)},
        {QStringLiteral("id_card"), idText},
        {QStringLiteral("is_activity"), flag},
    };
    // One save at a time: a second tap before the reply would bind the address twice.
    m_requests.send(kSaveTag, {.type = Post, .path = QStringLiteral("/1.0/propertyAddress"), .form = form},
                    [this](const QJsonObject &data) { saveAnswered(data); });
}

void AddCommunityViewController::saveAnswered(const QJsonObject &data)
{
    pf::log("*******************%@", data);
    hud::hideLoading();
    // A nonzero "type" counts as success only with a non-null "id". Without one, nothing more
    // happens, and the HUD is already hidden.
    if (integerValue(data.value(QStringLiteral("type"))) != 0) {
        if (!data.contains(QStringLiteral("id")) || data.value(QStringLiteral("id")).isNull())
            return;
        hud::showSucMsg(QStringLiteral("保存成功"), 1);
        // The form pops only when a delegate is set and returns true. The default
        // modificationFinish returns false, which leaves the form open.
        if (m_delegate && m_delegate->modificationFinish())
            popIfNavigated();
        return;
    }
    // On "type" 0 the first time, the ID row appears so the resident can fill it in and save
    // again.
    if (!m_isHaveIDCard)
        addIdRow();
    else
        // The identity digits were refused: say so, so the resident knows to type them again.
        AddressCascade::toast(AddressCascade::kIdentityFailed);
}

void AddCommunityViewController::textFieldDidBeginEditing(pf::TextField *textField)
{
    if (textField == m_textNum)
        m_lift.lift(pf::KeyboardLift::kAsNeeded, textField);
}

bool AddCommunityViewController::textFieldShouldReturn(pf::TextField *textField)
{
    if (textField == m_textNum)
        textField->resignFirstResponder();
    return true;
}

void AddCommunityViewController::backPressed(pf::Control *)
{
    // The back button only pops the form. A list or save still in flight is not cancelled here.
    popIfNavigated();
}
