/*
 * Builds the mobile top-up form: a number field, face-value buttons from the face-value reply, a
 * details block, and a FeeEntryPanel for the red packet, channel and pay button. The hosting
 * screen sends the requests and learns of events through the std::function callbacks, such as
 * detailsWanted, payPressed, heightChanged, liftRedPacketField and dropLift. selectIndex stores
 * the chosen button's tag less 10, so 0 means none. The details block and the panel are rebuilt on
 * each details reply, and any edit or clear of the number drops the choice and both blocks.
 * orderForm reads the state that showOrHiddlePayWay keeps up to date.
 */
#include "app/bills/MobileVoucherView.h"

#include "app/common/StringHelper.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"

namespace {

const QString kFaceImage = QStringLiteral("voucher_center_btn");
const QString kFaceImageChosen = QStringLiteral("voucher_center_btn_act");

pf::Color facePattern(const QString &name)
{
    return pf::Color::pattern(pf::Image::named(name).qimage());
}

FeeEntryPanel::Options topUpPanelOptions()
{
    return {.redBagFrame = QRectF(10, 0, 300, 100),
            .channelTop = 110,
            .totalLabelTop = 10,
            .payButtonTop = 0,
            .totalFormat = QStringLiteral("合计：%.2f元")};
}

} // namespace

MobileVoucherView::MobileVoucherView(const QJsonArray &payArray)
    : pf::View(QRectF(0, 0, 320, pf::Screen::bounds().height() - 64)), m_arrPayWay(payArray)
{
    setBackgroundColor(pf::Color::clear());
    m_viewFace = pf::add(this, new pf::View(QRectF(0, 0, 320, 60)), {.background = pf::Color::clear()});
    m_textFieldPhone = pf::add(m_viewFace, new pf::TextField(QRectF(10, 10, 300, 40)),
                               {.background = pf::Color::whiteColor(),
                                .placeholder = QStringLiteral("请输入手机号"),
                                .borderWidth = 1,
                                .borderColor = pf::Color::lightGray()});
    m_textFieldPhone->setClearButtonMode(pf::TextField::ClearButtonMode::WhileEditing);
    m_textFieldPhone->setKeyboardType(pf::KeyboardType::NumberPad);
    m_textFieldPhone->setDelegate(this);
    m_textFieldPhone->setInputAccessoryView(FeeEntryPanel::keyboardBar([this] { resignKeyboard(); }));
}

MobileVoucherView::~MobileVoucherView()
{
    // Clearing the delegates keeps the field or the alert from calling back into a view that is
    // being destroyed.
    if (m_textFieldPhone)
        m_textFieldPhone->setDelegate(nullptr);
    if (m_alert)
        m_alert->setDelegate(nullptr);
}

bool MobileVoucherView::isValidateMobile(const QString &text)
{
    return StringHelper::isMobileNumber(text);
}

QString MobileVoucherView::resetNumber(const QString &text)
{
    // Eleven or more characters become the first 10, so "13800138000" becomes "1380013800";
    // shorter text is returned unchanged.
    return text.size() >= 11 ? text.left(10) : text;
}

void MobileVoucherView::addParValueView(const QJsonArray &faceValues)
{
    // The old buttons are deleted before the new ones are laid out, so a second reply replaces the
    // grid instead of adding to it.
    qDeleteAll(m_faceButtons);
    m_faceButtons.clear();
    for (int i = 0; i < faceValues.size(); ++i) {
        const QString title =
            faceValues.at(i).toObject().value(QStringLiteral("facevalue")).toVariant().toString();
        // Three per line, 100 points apart and 40 points down: the fifth value (i = 4) lands at x
        // 110, y 100 and gets tag 15.
        auto *button =
            pf::add(m_viewFace, new pf::Button(QRectF(10 + 100 * (i % 3), 60 + 40 * (i / 3), 90, 35)),
                    {.background = facePattern(kFaceImage),
                     .textColor = pf::Color::black(),
                     .tag = kFirstFaceTag + i});
        button->setTitle(title);
        button->addTarget(pf::Control::TouchUpInside,
                          [this, button](pf::Control *) { buttonEvents(button); });
        m_faceButtons.append(button);
    }
    QRectF frame = m_viewFace->frame();
    const pf::View *last = m_viewFace->subviews().empty() ? nullptr : m_viewFace->subviews().back();
    // The face view ends 35 points below the top of its last subview: four values put the last
    // button at y 100, giving a height of 135.
    frame.setHeight((last ? last->frame().y() : 0) + 35);
    m_viewFace->setFrame(frame);
    if (heightChanged)
        heightChanged();
}

void MobileVoucherView::buttonEvents(pf::Button *sender)
{
    if (!sender || sender->tag() < kFirstFaceTag)
        return;
    faceTapped(sender);
}

void MobileVoucherView::faceTapped(pf::Button *button)
{
    if (dropLift)
        dropLift();
    if (m_panel)
        m_panel->textPay()->resignFirstResponder();
    const QString mobile = m_textFieldPhone->text();
    // The number is checked on every tap, so no face value can be chosen while the number field
    // holds an invalid number.
    if (!isValidateMobile(mobile)) {
        showAlertMsg(kInvalidNumber);
        return;
    }
    // Tags start at 11, so tag minus 10 is the button's index plus one; the third button (tag 13)
    // sets selectIndex 3, and m_faceButtons at 2 is the one reset later.
    if (button->tag() - 10 != selectIndex) {
        if (selectIndex > 0 && selectIndex - 1 < m_faceButtons.size())
            m_faceButtons.at(selectIndex - 1)->setBackgroundColor(facePattern(kFaceImage));
        selectIndex = button->tag() - 10;
        button->setBackgroundColor(facePattern(kFaceImageChosen));
        faceValue = button->currentTitle();
        // Details are asked for only when the choice changes; tapping the chosen value again just
        // closes the keyboard and refreshes the total.
        if (detailsWanted)
            detailsWanted(mobile, faceValue);
    }
    m_textFieldPhone->resignFirstResponder();
    showOrHiddlePayWay();
}

void MobileVoucherView::showModelInfoView(const QJsonObject &reply, const QString &balance)
{
    // Both blocks are removed first, so a repeated details reply replaces them rather than
    // stacking new copies below.
    removeDetails();
    const qreal top = m_viewFace->frame().bottom() + 10;
    m_viewPhoneMessage =
        pf::add(this, new pf::View(QRectF(0, top, 320, 120)), {.background = pf::Color::clear()});
    const QStringList backgrounds{QStringLiteral("cell_top.png"), QStringLiteral("cell_bank.png"),
                                  QStringLiteral("cell_bottom.png")};
    strPrice = reply.value(QStringLiteral("price")).toVariant().toString();
    const QStringList texts{
        QStringLiteral("归属地 : %1").arg(reply.value(QStringLiteral("city")).toVariant().toString()),
        QStringLiteral("价格 : %1元").arg(strPrice),
        QStringLiteral("充值号码 : %1").arg(m_textFieldPhone->text())};
    for (int i = 0; i < 3; ++i) {
        auto *row = pf::add(m_viewPhoneMessage, new pf::ImageView(QRectF(10, 40 * i, 300, 40)));
        row->setImage(pf::Image::named(backgrounds.at(i)));
        pf::add(m_viewPhoneMessage, new pf::Label(QRectF(20, 10 + 40 * i, 280, 20), texts.at(i)),
                {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    }
    strBalance = balance;
    // The panel's last argument is whether a balance string was given; it is placed 10 points
    // below the details block.
    m_panel = pf::add(this, new FeeEntryPanel(m_viewPhoneMessage->frame().bottom() + 10, m_arrPayWay,
                                              !strBalance.isEmpty(), strBalance, topUpPanelOptions()));
    // The red-packet amount typed before the rebuild is put back into the new panel's field.
    m_panel->textPay()->setText(strRedBagPay);
    m_panel->shouldBeginRedPacket = [this] {
        if (liftRedPacketField)
            liftRedPacketField();
        return true;
    };
    m_panel->redPacketEnded = [this] { showOrHiddlePayWay(); };
    m_panel->done = [this] { resignKeyboard(); };
    m_panel->hintPressed = [this] {
        m_textFieldPhone->resignFirstResponder();
        if (dropLift)
            dropLift();
        if (showHow)
            showHow();
    };
    m_panel->payPressed = [this] {
        resignKeyboard();
        if (payPressed)
            payPressed();
    };
    m_panel->heightChanged = [this] {
        if (heightChanged)
            heightChanged();
    };
    m_panel->sumPayLabel()->setText(QStringLiteral("合计:%1元").arg(strPrice));
    strSumPay = strPrice;
    // The first channel is chosen again each time the panel is rebuilt.
    m_panel->iSelectPayWay = 0;
    showOrHiddlePayWay();
}

void MobileVoucherView::showOrHiddlePayWay()
{
    if (!m_panel)
        return;
    const float price = pf::floatValue(strPrice);
    m_panel->showOrHiddlePayWay(price);
    const float entry = pf::floatValue(m_panel->textPay()->text());
    const bool covered = m_panel->viewPayWay()->isHidden();
    // When the channel block is hidden, the red packet covers the price, and the bank part is
    // 0.00; otherwise it is the price less the entry, e.g. 49.50 − 10 → "39.50".
    strSumPay = covered ? QStringLiteral("0.00") : pf::format("%0.2f", price - entry);
    // The entry is kept so the next rebuild of the panel can restore it.
    strRedBagPay = m_panel->textPay()->text();
    m_panel->sumPayLabel()->setText(QStringLiteral("合计：%1元").arg(strSumPay));
    if (heightChanged)
        heightChanged();
}

void MobileVoucherView::removeDetails()
{
    // Deleting through the guarded pointers turns them to null, so a second call deletes nothing.
    delete m_viewPhoneMessage.data();
    delete m_panel.data();
}

void MobileVoucherView::reset()
{
    // An edit first shortens a number of 11 or more characters to 10 characters, through
    // resetNumber.
    if (m_textFieldPhone->text().size() >= 11)
        m_textFieldPhone->setText(resetNumber(m_textFieldPhone->text()));
    // Only an existing choice is undone: its button gets its plain image back, and the details and
    // panel go.
    if (selectIndex > 0) {
        if (selectIndex - 1 < m_faceButtons.size())
            m_faceButtons.at(selectIndex - 1)->setBackgroundColor(facePattern(kFaceImage));
        selectIndex = 0;
        removeDetails();
        if (heightChanged)
            heightChanged();
    }
}

bool MobileVoucherView::textFieldShouldChangeCharacters(pf::TextField *, int, int, const QString &)
{
    reset();
    return true;
}

bool MobileVoucherView::textFieldShouldClear(pf::TextField *)
{
    reset();
    return true;
}

bool MobileVoucherView::textFieldShouldReturn(pf::TextField *)
{
    resignKeyboard();
    return true;
}

void MobileVoucherView::textFieldDidEndEditing(pf::TextField *)
{
    showOrHiddlePayWay();
}

void MobileVoucherView::resignKeyboard()
{
    // With both inputs resigned the keyboard goes, which brings the lifted content back.
    m_textFieldPhone->resignFirstResponder();
    if (m_panel)
        m_panel->textPay()->resignFirstResponder();
}

void MobileVoucherView::showAlertMsg(const QString &message)
{
    // One alert is made and reused, with its message set again before each show.
    if (!m_alert)
        m_alert = new pf::AlertView(QStringLiteral("温馨提示"), message, nullptr, QStringLiteral("确定"));
    m_alert->setMessage(message);
    m_alert->show();
}

std::optional<PaymentsModel> MobileVoucherView::chosenChannel() const
{
    // Without a panel there is no chosen channel.
    return m_panel ? m_panel->chosenChannel() : std::nullopt;
}

QList<QPair<QString, QString>> MobileVoucherView::orderForm() const
{
    const std::optional<PaymentsModel> channel = chosenChannel();
    // The keys are fixed; the number goes in as gameUserId, and the bank and red-packet parts come
    // from the latest total.
    return {{QStringLiteral("type"), QStringLiteral("0")},
            {QStringLiteral("cardid"), QString()},
            {QStringLiteral("cardNum"), QStringLiteral("1")},
            {QStringLiteral("gameUserId"), m_textFieldPhone->text()},
            {QStringLiteral("gameArea"), QString()},
            {QStringLiteral("gameSrv"), QString()},
            {QStringLiteral("facevalue"), faceValue},
            {QStringLiteral("incomePrice"), strPrice},
            {QStringLiteral("bank_pay"), strSumPay},
            {QStringLiteral("red_packet_pay"), m_panel ? m_panel->textPay()->text() : QString()},
            {QStringLiteral("payment_id"), channel ? channel->oid : QString()},
            {QStringLiteral("note"), QString()}};
}

qreal MobileVoucherView::contentBottom() const
{
    // The panel is the lowest section when it exists; otherwise the face view is.
    if (m_panel)
        return m_panel->frame().bottom();
    return m_viewFace->frame().bottom();
}
