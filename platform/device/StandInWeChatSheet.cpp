#include "platform/device/StandInWeChatSheet.h"

#include "platform/device/StandInWeChat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

namespace pf {

namespace {

constexpr qreal kWeChatSheetMargin = 12;
constexpr qreal kWeChatSheetPanelHeight = 250;
const QString kWeChatNumberTitle = QStringLiteral("订单号：");
const QString kWeChatAmountTitle = QStringLiteral("金额：￥");

} // namespace

StandInWeChatSheet::StandInWeChatSheet(StandInWeChat *weChat, const QSizeF &size)
{
    setBackgroundColor(Color::white(0, 0.4f));
    setFrame(QRectF(QPointF(), size));
    // The panel sits at the bottom: in a 480-tall window its top is 480 - 250 = 230.
    const qreal panelTop = size.height() - kWeChatSheetPanelHeight;
    auto *panel = add(this, new View(QRectF(0, panelTop, size.width(), kWeChatSheetPanelHeight)),
                      {.background = Color::white(0.96f)});
    // Children span the panel less a margin on each side: 320 wide gives 320 - 24 = 296.
    const qreal width = size.width() - 2 * kWeChatSheetMargin;
    add(panel, new Label(QRectF(kWeChatSheetMargin, 10, width, 28), kHeading),
        {.background = Color::clear(),
         .textColor = Color::black(),
         .font = Font::boldSystemFont(17),
         .alignment = Qt::AlignCenter});
    const ViewProps line{
        .background = Color::clear(), .textColor = Color::black(), .font = Font::systemFont(15)};
    m_number = add(panel, new Label(QRectF(kWeChatSheetMargin, 46, width, 22), kWeChatNumberTitle), line);
    m_amount = add(panel, new Label(QRectF(kWeChatSheetMargin, 72, width, 22), kWeChatAmountTitle), line);
    m_note =
        add(panel, new Label(QRectF(kWeChatSheetMargin, 98, width, 36), QStringLiteral("正在获取订单……")),
            {.background = Color::clear(),
             .textColor = Color::rgb255(110, 110, 110),
             .font = Font::systemFont(13)});
    // Two lines let a longer reason from the gateway wrap inside the 36-point frame.
    m_note->setNumberOfLines(2);

    auto *pay = add(panel, new Button(QRectF(kWeChatSheetMargin, 140, width, 44)),
                    {.background = Color::hex(QStringLiteral("#1AAD19")),
                     .textColor = Color::whiteColor(),
                     .font = Font::systemFont(16),
                     .cornerRadius = 4});
    pay->setTitle(kPay);
    pay->addTarget(Control::TouchUpInside, [weChat](Control *) { weChat->pay(); });
    auto *cancel = add(panel, new Button(QRectF(kWeChatSheetMargin, 194, width, 44)),
                       {.background = Color::whiteColor(),
                        .textColor = Color::black(),
                        .font = Font::systemFont(16),
                        .cornerRadius = 4,
                        .borderWidth = 0.5,
                        .borderColor = Color::rgb255(200, 200, 200)});
    cancel->setTitle(kCancel);
    cancel->addTarget(Control::TouchUpInside, [weChat](Control *) { weChat->cancel(); });
}

void StandInWeChatSheet::showOrder(const QString &orderNumber, const QString &amount)
{
    m_hasOrder = true;
    m_number->setText(kWeChatNumberTitle + orderNumber);
    m_amount->setText(kWeChatAmountTitle + amount);
    m_note->setText(QString());
}

void StandInWeChatSheet::showNote(const QString &text)
{
    // Number and amount stay as they are, so a payment refusal shows under the known order.
    m_note->setText(text);
}

} // namespace pf
