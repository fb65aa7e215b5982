/*
 * Builds the panel's three blocks in the constructor (red packets, channels, total), then stacks
 * them with showPayWay. The channel block sits at 0 or at channelTop, depending on whether the
 * red-packet block is hidden. The total block sits 10 points under whichever block is last, and
 * the panel's height is refitted to it. The chosen row lives in iSelectPayWay, and rows are
 * rebuilt from the JSON on every reload. User actions leave only through the public closures, each
 * called only when set. MoneyRules decides the edit check and the cap.
 */
#include "app/cashier/entry/FeeEntryPanel.h"

#include "app/cashier/channels/PayWayCell.h"
#include "app/common/AppStyle.h"
#include "app/common/MoneyRules.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"

namespace {

// Shared by the channel title label and the channel table's border.
const pf::Color kBorder = AppColor::listBorder();

} // namespace

pf::Toolbar *FeeEntryPanel::keyboardBar(std::function<void()> done, const QString &title)
{
    // Always 320 wide; the height is kBarHeight.
    auto *bar = new pf::Toolbar(QRectF(0, 0, 320, kBarHeight));
    bar->setBarStyle(pf::BarStyle::BlackTranslucent);
    bar->setItems({pf::BarButtonItem::flexibleSpace(),
                   pf::BarButtonItem::titled(title, pf::BarButtonItem::Style::Done, std::move(done))});
    return bar;
}

FeeEntryPanel::FeeEntryPanel(qreal top, const QJsonArray &channels, bool isSwitch, const QString &strBalance,
                             const Options &options)
    : pf::View(QRectF(0, top, 320, 228 + PayWayCell::kRowHeight * channels.size())), m_options(options),
      m_arrPayWay(channels)
{
    setBackgroundColor(pf::Color::clear());
    // The order matters: showPayWay reads the red-packet block and moves the channel and total
    // blocks, so all three must exist before it runs.
    buildRedBag(isSwitch, strBalance);
    buildChannels();
    buildTotal();
    // The closures are still unset here, so heightChanged does not fire; the owner has to lay
    // itself out once after construction.
    showPayWay();
}

FeeEntryPanel::~FeeEntryPanel()
{
    // Detaches the panel from the table and the field so they cannot call back into it while it is
    // destroyed. The QPointer checks cover widgets that are already gone.
    if (m_payTable) {
        m_payTable->setDataSource(nullptr);
        m_payTable->setDelegate(nullptr);
    }
    if (m_textPay)
        m_textPay->setDelegate(nullptr);
}

void FeeEntryPanel::buildRedBag(bool isSwitch, const QString &strBalance)
{
    m_balance = pf::floatValue(strBalance);
    // With the switch off the block gets an empty frame and is hidden, but its subviews are still
    // built. As a result m_textPay always exists, which showOrHiddlePayWay relies on.
    m_viewRedBag = pf::add(this, new pf::View(isSwitch ? m_options.redBagFrame : QRectF()),
                           {.background = pf::Color::clear(), .hidden = !isSwitch});
    auto *background =
        pf::add(m_viewRedBag, new pf::ImageView(QRectF(0, m_options.fieldBackgroundTop, 300, 40)));
    background->setImage(pf::Image::named(m_options.fieldBackground));
    m_textPay = pf::add(m_viewRedBag, new pf::TextField(QRectF(10, m_options.fieldTop, 280, 20)),
                        {.textColor = pf::Color::gray(),
                         .font = pf::Font::systemFont(14),
                         .placeholder = m_options.placeholder});
    m_textPay->setKeyboardType(pf::KeyboardType::NumbersAndPunctuation);
    m_textPay->setReturnKeyType(pf::ReturnKeyType::Done);
    m_textPay->setDelegate(this);
    // The closure reads `done` at tap time, so a closure set after construction is still the one
    // called.
    m_textPay->setInputAccessoryView(keyboardBar([this] {
        if (done)
            done();
    }));
    m_lblCanPay = pf::add(m_viewRedBag,
                          new pf::Label(QRectF(0, m_options.balanceTop, 195, 20),
                                        pf::format("您可以使用的红包金额：%@元", strBalance)),
                          {.font = pf::Font::systemFont(12)});
    pf::add(
        m_viewRedBag,
        new pf::Label(QRectF(200, m_options.balanceTop, 100, 20), QStringLiteral("如何获取红包？")),
        {.textColor = pf::Color::redColor(), .font = pf::Font::systemFont(12), .alignment = Qt::AlignRight});
    auto *hint = pf::add(m_viewRedBag, new pf::Button(QRectF(200, m_options.hintButtonTop, 100, 40)),
                         {.background = pf::Color::clear()});
    // With no hintPressed set, the hint acts as "完成".
    hint->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) {
        if (hintPressed)
            hintPressed();
        else if (done)
            done();
    });
}

void FeeEntryPanel::buildChannels()
{
    // The table is 72 points per channel with scrolling off, so every row shows. The block is 40
    // taller to hold the title label above the table.
    const qreal rows = PayWayCell::kRowHeight * m_arrPayWay.size();
    m_viewPayWay =
        pf::add(this, new pf::View(QRectF(0, 0, 320, rows + 40)), {.background = pf::Color::clear()});
    pf::add(m_viewPayWay, new pf::Label(QRectF(10, 5, 300, 40), QStringLiteral("  支付方式 : ")),
            {.font = pf::Font::systemFont(14), .borderWidth = 1, .borderColor = kBorder});
    m_payTable = pf::add(m_viewPayWay, new pf::TableView(QRectF(10, 40, 300, rows)),
                         {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = kBorder});
    m_payTable->setScrollEnabled(false);
    m_payTable->setDataSource(this);
    m_payTable->setDelegate(this);
}

void FeeEntryPanel::buildTotal()
{
    m_viewPayTotal = pf::add(this, new pf::View(QRectF(0, 0, 320, 50)), {.background = pf::Color::clear()});
    m_sumPayLabel = pf::add(m_viewPayTotal, new pf::Label(QRectF(10, m_options.totalLabelTop, 160, 20)),
                            {.textColor = pf::Color::redColor(), .font = pf::Font::systemFont(16)});
    // Only a null initialTotal falls back to the zero total; a set but empty string shows an empty
    // label.
    m_sumPayLabel->setText(m_options.initialTotal.isNull() ? pf::format(m_options.totalFormat, 0.0f)
                                                           : m_options.initialTotal);
    const pf::Image image = pf::Image::named(QStringLiteral("download_btn"));
    // The button is as wide as its background image.
    m_btnPay =
        pf::add(m_viewPayTotal, new pf::Button(QRectF(170, m_options.payButtonTop, image.size().width(), 40)),
                {.textColor = pf::Color::black(), .tag = kPayButtonTag});
    m_btnPay->setBackgroundImage(image);
    m_btnPay->setBackgroundImage(pf::Image::named(QStringLiteral("download_btn_act")),
                                 pf::Control::Highlighted);
    m_btnPay->setTitle(m_options.payTitle);
    m_btnPay->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) {
        if (payPressed)
            payPressed();
    });
}

std::optional<PaymentsModel> FeeEntryPanel::chosenChannel() const
{
    // Also covers an empty list, where the default index 0 is already out of range.
    if (iSelectPayWay < 0 || iSelectPayWay >= m_arrPayWay.size())
        return std::nullopt;
    return recordWithDataDict<PaymentsModel>(m_arrPayWay.at(iSelectPayWay).toObject());
}

void FeeEntryPanel::showOrHiddlePayWay(float sum)
{
    // For example, "5" is rewritten to "5.00" before the cap reads it.
    if (m_options.rewriteBeforeCap)
        m_textPay->setText(pf::format("%0.2f", pf::floatValue(m_textPay->text())));
    // The cap sees the typed amount, the balance parsed at construction and the sum. It may supply
    // a replacement text for the field, and it says whether the channels should hide.
    const MoneyRules::RedPacketCap cap =
        MoneyRules::capRedPacket(pf::floatValue(m_textPay->text()), m_balance, sum);
    if (cap.fieldText)
        m_textPay->setText(*cap.fieldText);
    if (cap.hideChannels)
        hiddlePayWay();
    else
        showPayWay();
}

void FeeEntryPanel::hiddlePayWay()
{
    // With the channels hidden, the total follows directly under the red-packet block.
    m_viewPayWay->setHidden(true);
    placeTotal(m_viewRedBag->frame().bottom());
}

void FeeEntryPanel::showPayWay()
{
    QRectF frame = m_viewPayWay->frame();
    // With the default channelTop of 100, the channels sit under the red-packet block, or at the
    // top when that block is hidden.
    frame.moveTop(m_viewRedBag->isHidden() ? 0 : m_options.channelTop);
    m_viewPayWay->setFrame(frame);
    m_viewPayWay->setHidden(false);
    placeTotal(frame.bottom());
}

// For example, with two channels at y 100 the channel block is 184 high and ends at 284. The total
// then moves to 294 and ends at 344, so the panel becomes 354 high.
void FeeEntryPanel::placeTotal(qreal above)
{
    QRectF total = m_viewPayTotal->frame();
    total.moveTop(above + 10);
    m_viewPayTotal->setFrame(total);
    QRectF own = frame();
    own.setHeight(total.bottom() + 10);
    setFrame(own);
    if (heightChanged)
        heightChanged();
}

void FeeEntryPanel::setTotal(float amount)
{
    m_sumPayLabel->setText(pf::format(m_options.totalFormat, amount));
}

int FeeEntryPanel::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_arrPayWay.size());
}

pf::TableViewCell *FeeEntryPanel::cellForRowAtIndexPath(pf::TableView *tableView,
                                                        const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<PayWayCell *>(tableView->dequeueReusableCellWithIdentifier(PayWayCell::kIdentifier));
    if (!cell)
        cell = new PayWayCell;
    // The mark follows iSelectPayWay by row index, not the table's own selection.
    cell->setIsSelected(indexPath.row == iSelectPayWay);
    cell->setPaymentsModel(recordWithDataDict<PaymentsModel>(m_arrPayWay.at(indexPath.row).toObject()));
    return cell;
}

qreal FeeEntryPanel::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return PayWayCell::kRowHeight;
}

void FeeEntryPanel::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // Reloading refills every row, so the old mark clears and the new one shows.
    iSelectPayWay = indexPath.row;
    tableView->reloadData();
    if (channelChosen)
        channelChosen(indexPath.row);
}

bool FeeEntryPanel::textFieldShouldBeginEditing(pf::TextField *)
{
    // An unset shouldBeginRedPacket lets editing begin.
    return !shouldBeginRedPacket || shouldBeginRedPacket();
}

void FeeEntryPanel::textFieldDidEndEditing(pf::TextField *)
{
    if (redPacketEnded)
        redPacketEnded();
}

bool FeeEntryPanel::textFieldShouldChangeCharacters(pf::TextField *field, int location, int length,
                                                    const QString &replacement)
{
    // With checksEdits off, every edit is accepted.
    return !m_options.checksEdits ||
           MoneyRules::acceptsRedPacketEdit(field->text(), location, length, replacement);
}

bool FeeEntryPanel::textFieldShouldReturn(pf::TextField *)
{
    if (done)
        done();
    return true;
}
