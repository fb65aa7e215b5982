/*
 * Builds the parts of the repair entry screens on a parent view. addRow lays out a tappable white
 * row with an icon at the left and a title above a grey subtitle. addHotlineButton writes the
 * hotline number over a phone picture and dials it on tap through callHotline. Both return the
 * button, so the caller can add its own actions or tags.
 */
#include "app/repairs/RepairEntryRow.h"

#include "app/common/ServiceHotline.h"
#include "app/shell/AppContext.h"
#include "app/shell/personal/CustomerServiceCall.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

namespace RepairEntryRow {

pf::Button *addRow(pf::View *parent, const QRectF &frame, const QString &icon, const QString &title,
                   const QString &subtitle, qreal subtitleHeight)
{
    // The row itself is the button; the icon and both labels are built with interaction off, so a
    // tap on any of them reaches the row.
    auto *row = pf::add(parent, new pf::Button(frame), {.background = pf::Color::whiteColor()});
    pf::add(row, new pf::ImageView(QRectF(15, 20, 40, 40)), {.interaction = false})
        ->setImage(pf::Image::named(icon));
    pf::add(row, new pf::Label(QRectF(70, 10, 240, 25), title),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::black(),
             .font = pf::Font::systemFont(18),
             .interaction = false});
    // The subtitle starts under the title at y 35, and its height comes from the caller; the label
    // shows at most two lines within that height.
    auto *detail = pf::add(row, new pf::Label(QRectF(70, 35, 240, subtitleHeight), subtitle),
                           {.background = pf::Color::clear(),
                            .textColor = pf::Color::lightGray(),
                            .font = pf::Font::systemFont(13),
                            .alignment = Qt::AlignLeft | Qt::AlignTop,
                            .interaction = false});
    detail->setNumberOfLines(2);
    return row;
}

pf::Button *addHotlineButton(pf::View *parent, const QRectF &frame)
{
    auto *button = pf::add(parent, new pf::Button(frame));
    // The label below covers the whole button from its origin, and AlignCenter puts the text in
    // the middle of the picture.
    button->setBackgroundImage(pf::Image::named(QStringLiteral("btn_Phone.png")));
    // The number is a setting of the deployment, so it is written over the picture.
    pf::add(button,
            new pf::Label(QRectF(QPointF(0, 0), frame.size()),
                          QStringLiteral("服务热线 ") + ServiceHotline::dashed()),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::whiteColor(),
             .font = pf::Font::boldSystemFont(18),
             .alignment = Qt::AlignCenter,
             .interaction = false});
    // The handler captures nothing and only calls callHotline, so it does not depend on the screen
    // that built the button.
    button->addTarget(pf::Control::TouchUpInside, [](pf::Control *) { callHotline(); });
    return button;
}

void callHotline()
{
    // When AppContext::devices() is null the tap does nothing; otherwise the device opens the dial
    // URL built from the hotline digits.
    if (pf::StandInDevices *devices = AppContext::devices())
        devices->device.openUrl(CustomerServiceCall::dialUrl(ServiceHotline::digits()));
}

} // namespace RepairEntryRow
