/*
 * Builds the meter-card form: a card-number field and a contract-holder field, each with a "完成"
 * keyboard bar, a help link and a confirm button. A subclass's look() supplies the title, the
 * alert title, the vertical shift and whether the controls sit in their own plain view over the
 * scroll view. As the form loads, it asks the customer request for the community; "确定" checks both
 * fields and that community before posting the card. The add reply stores the returned card
 * details and leaves the form, and Back always pops to the root.
 */
#include "app/bills/MeterCardForm.h"

#include "app/bills/CheckBillNumViewController.h"
#include "app/cashier/entry/FeeEntryPanel.h"
#include "app/shell/Hud.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"

namespace {

// The keyboards' bar on light grey, its "完成" in the current language.
pf::Toolbar *formKeyboardBar(std::function<void()> done)
{
    // The "完成" title is looked up in the current language's strings before the shared bar is
    // built.
    pf::Toolbar *bar = FeeEntryPanel::keyboardBar(
        std::move(done), pf::LocalizedStrings::shared().text(QStringLiteral("完成")));
    bar->setBackgroundColor(pf::Color::lightGray());
    return bar;
}

void formFieldBackground(pf::View *parent, qreal y)
{
    pf::add(parent, new pf::ImageView(QRectF(10, y, 300, 40)))
        ->setImage(pf::Image::named(QStringLiteral("input_bg.png")));
}

void showFormAlert(const QString &title, const QString &message)
{
    auto *alert = new pf::AlertView(title, message, nullptr, QStringLiteral("确定"));
    alert->show();
}

} // namespace

MeterCardForm::~MeterCardForm()
{
    // Both fields point back at the form as their delegate; clearing that link keeps a field that
    // outlives the form from calling into it.
    for (pf::TextField *field : {m_textnum.data(), m_textname.data()}) {
        if (field)
            field->setDelegate(nullptr);
    }
}

void MeterCardForm::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const Look &style = look();
    setTitle(style.title, true);
    // The top of 64 on system 7 or later, and 44 before it, keeps the content below the navigation
    // bar in both layouts.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_scrollView =
        pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, 900)), {.background = pf::Color::clear()});
    pf::View *holder = m_scrollView;
    // With ownLayer the controls go into a plain view of the screen's height less 64, so the
    // scroll view stays empty, and finishEditing's offset reset does not move them.
    if (style.ownLayer)
        holder = pf::add(view(), new pf::View(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
                         {.background = pf::Color::clear()});
    // Every control is pushed down by the same shift, so the two looks keep the same spacing.
    const qreal shift = style.shift;

    formFieldBackground(holder, 10 + shift);
    m_textnum = pf::add(holder, new pf::TextField(QRectF(20, 20 + shift, 300, 30)),
                        {.background = pf::Color::clear(),
                         .font = pf::Font::systemFont(14),
                         .placeholder = QStringLiteral("添加电表卡号（11位数字)")});
    m_textnum->setKeyboardType(pf::KeyboardType::NumberPad);
    m_textnum->setInputAccessoryView(formKeyboardBar([this] { viewTapped(); }));
    m_textnum->setDelegate(this);

    pf::add(holder, new pf::Label(QRectF(190, 50 + shift, 120, 20), QStringLiteral("如何查看电表卡号？")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::redColor(),
             .font = pf::Font::systemFont(12),
             .alignment = Qt::AlignRight});
    // A transparent button with the label's frame makes the red hint text tappable.
    auto *how =
        pf::add(holder, new pf::Button(QRectF(190, 50 + shift, 120, 20)), {.background = pf::Color::clear()});
    how->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedShowHow(); });

    formFieldBackground(holder, 90 + shift);
    m_textname = pf::add(holder, new pf::TextField(QRectF(20, 100 + shift, 300, 30)),
                         {.background = pf::Color::clear(),
                          .textColor = pf::Color::black(),
                          .font = pf::Font::systemFont(14),
                          .placeholder = QStringLiteral("电表签约人姓名")});
    m_textname->setKeyboardType(pf::KeyboardType::NamePhonePad);
    m_textname->setInputAccessoryView(formKeyboardBar([this] { viewTapped2(); }));
    m_textname->setDelegate(this);

    m_confirm = pf::add(holder, new pf::Button(QRectF(10, 160 + shift, 300, 40)),
                        {.textColor = pf::Color::black(), .font = pf::Font::systemFont(18)});
    m_confirm->setTitle(QStringLiteral("确定"));
    m_confirm->setBackgroundImage(pf::Image::named(QStringLiteral("btnban.png")));
    m_confirm->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { buttonEvent(); });

    // Asked at load so the community is usually known before the first "确定".
    fetchCommunityid();
}

// Back returns to the root screen, so the first-card form never leads back to a home without cards.
void MeterCardForm::backPressed(pf::Control *)
{
    if (pf::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}

void MeterCardForm::fetchCommunityid()
{
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/customer")), {}, kCustomerTag, Get);
}

void MeterCardForm::creatPowerAddress()
{
    // A second tap while the card is being added does nothing, so one card is added and the form closes
    // once.
    m_requests.send(kAddTag,
                    {.type = Post,
                     .path = QStringLiteral("/1.0/powerAddress"),
                     .form = {{QStringLiteral("community_id"), community_id},
                              {QStringLiteral("meter"), m_textnum->text()},
                              {QStringLiteral("customer_name"), m_textname->text()}}},
                    [this](const QJsonObject &data) { reponseDatas(data, kAddTag); });
}

void MeterCardForm::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == kCustomerTag) {
        // The community goes through QVariant so a numeric value is also kept as text; an empty
        // result makes buttonEvent ask again.
        community_id = data.value(QStringLiteral("community_id")).toVariant().toString();
    } else if (tag == kAddTag) {
        // The card is taken: the form closes. A refused card never reaches here, so the form stays
        // with what was typed and the base's message.
        getCustomerName = data.value(QStringLiteral("customer_name")).toVariant().toString();
        getMeter = data.value(QStringLiteral("meter")).toVariant().toString();
        // The key is read exactly as it is spelled here.
        getMeterAddress = data.value(QStringLiteral("meter_addrress")).toVariant().toString();
        popIfNavigated();
    }
}

void MeterCardForm::buttonEvent()
{
    // The number must be exactly kFieldLimit (11) characters and the name not empty: "1234567890"
    // (10 characters) shows the input alert, and nothing is sent.
    if (m_textnum->text().size() != kFieldLimit || m_textname->text().isEmpty()) {
        showFormAlert(look().alertTitle, kInputError);
        return;
    }
    if (community_id.isEmpty()) {
        // Nothing is sent without the community; it is asked again, and the form keeps the input.
        showFormAlert(QStringLiteral("温馨提示"), QStringLiteral("网络繁忙，请稍后重试"));
        fetchCommunityid();
        return;
    }
    creatPowerAddress();
}

void MeterCardForm::didPressedShowHow()
{
    pushIfNavigated(std::make_unique<CheckBillNumViewController>());
}

void MeterCardForm::finishEditing(pf::TextField *field)
{
    // The scroll view returns to the top over 0.3 seconds while the field gives up the keyboard.
    pf::Animation::animate(0.3, [this] { m_scrollView->setContentOffset(QPointF(0, 0)); });
    field->resignFirstResponder();
}

void MeterCardForm::viewTapped()
{
    finishEditing(m_textnum);
}

void MeterCardForm::viewTapped2()
{
    finishEditing(m_textname);
}

// Both fields hold at most 11 characters: an edit reaching 12 leaves the first 11 of its result.
bool MeterCardForm::textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                                    const QString &replacement)
{
    // The field's text is computed with the edit already applied.
    const QString text = field->text().replace(location, length, replacement);
    if (text.size() <= kFieldLimit)
        return true;
    // For example, with 10 characters typed, pasting "123" gives 13; the field is set to the first
    // 11, and false stops the platform from applying the paste a second time.
    field->setText(text.left(kFieldLimit));
    return false;
}
