/*
 * Builds the address card and the add-address button into a plan screen's scroll view and later
 * fills in the chosen address. The two taps are forwarded to callbacks the owning screen supplies,
 * and the labels are held weakly, so setAddress before build, or after the views are gone, changes
 * nothing.
 */
#include "app/feeoffset/OffsetAddressCard.h"

#include "app/feeoffset/PlanStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

// Either callback may be empty; each tap checks before calling.
OffsetAddressCard::OffsetAddressCard(QObject *owner, Texts texts, std::function<void()> changeAddress,
                                     std::function<void()> addAddress)
    : QObject(owner), m_texts(std::move(texts)), m_changeAddress(std::move(changeAddress)),
      m_addAddress(std::move(addAddress))
{}

void OffsetAddressCard::build(pf::View *scrollView)
{
    const qreal w = pf::Screen::bounds().width();
    auto *card = pf::add(scrollView, new pf::ImageView(QRectF(10, 10, w - 20, 100)));
    card->setImage(pf::Image::named(QStringLiteral("addressBg_2")));
    // Enabled so the "地址列表" button placed inside the image view receives taps.
    card->setUserInteractionEnabled(true);
    m_headImageView = card;
    auto *icon = pf::add(card, new pf::ImageView(QRectF(10, 39, 31, 22)));
    icon->setImage(pf::Image::named(QStringLiteral("ico-jiaofei")));
    // Shared look of the three address lines; the heading below overrides its colour and font.
    const pf::ViewProps line{.background = pf::Color::clear(),
                             .textColor = pf::Color::gray(),
                             .font = pf::Font::systemFont(13),
                             .alignment = Qt::AlignLeft};
    pf::setProps(pf::add(card, new pf::Label(QRectF(51, 0, 200, 25), m_texts.heading), line),
                 {.textColor = pf::Color::black(), .font = pf::Font::systemFont(14)});
    m_estateLabel = pf::add(card, new pf::Label(QRectF(51, 25, 200, 25)), line);
    m_roomIdLabel = pf::add(card, new pf::Label(QRectF(51, 50, 200, 25)), line);
    m_addLabel = pf::add(card, new pf::Label(QRectF(51, 75, 200, 25)), line);

    // The list button and its ">" use fixed x positions, not positions relative to the card's
    // width.
    auto *list = pf::add(card, new pf::Button(QRectF(220, 30, 60, 30)),
                         {.textColor = PlanStyle::orange(), .font = pf::Font::systemFont(14)});
    list->setTitle(QStringLiteral("地址列表"));
    list->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) {
        if (m_changeAddress)
            m_changeAddress();
    });
    pf::add(card, new pf::Label(QRectF(280, 28, 18, 30), QStringLiteral(">")),
            {.background = pf::Color::clear(), .textColor = pf::Color::gray()});

    // Placed at y 130, below the card, which spans y 10–110.
    auto *add = pf::add(scrollView, new pf::Button(QRectF(10, 130, w - 20, 40)),
                        {.background = PlanStyle::band(),
                         .textColor = pf::Color::black(),
                         .font = pf::Font::systemFont(16),
                         .cornerRadius = 6,
                         .borderWidth = 1,
                         .borderColor = pf::Color::gray()});
    add->setTitle(m_texts.addButton);
    add->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) {
        if (m_addAddress)
            m_addAddress();
    });
}

// Building and room are joined with no separator: "3栋" and "201" show "房间号:3栋201".
void OffsetAddressCard::setAddress(const QString &communityName, const QString &bulidName,
                                   const QString &roomName, const QString &regionName)
{
    if (m_estateLabel)
        m_estateLabel->setText(QStringLiteral("小区:%1").arg(communityName));
    if (m_roomIdLabel)
        m_roomIdLabel->setText(QStringLiteral("房间号:%1%2").arg(bulidName, roomName));
    if (m_addLabel)
        m_addLabel->setText(regionName);
}
