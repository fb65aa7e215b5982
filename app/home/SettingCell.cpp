/*
 * Lays out a personal-centre row in fixed 320-point frames and saves the push-sound choice when
 * its switch is flipped. The constructor adds the icon, title, subtitle and switch to every cell.
 */
#include "app/home/SettingCell.h"

#include "app/common/AppStyle.h"
#include "app/common/LocalData.h"
#include "app/views/SelectedBgView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

SettingCell::SettingCell(const QString &reuseIdentifier) : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    constexpr qreal h = 44;
    setFrame(QRectF(0, 0, 320, h));
    setAccessoryType(AccessoryType::DisclosureIndicator);
    setSelectedBackgroundView(new SelectedBgView(QRectF(0, 0, 320, h)));
    pf::View *content = contentView();
    m_icon = pf::add(content, new pf::ImageView(QRectF(10, 10, 22, 25)), {.background = pf::Color::clear()});
    m_name = pf::add(content, new pf::Label(QRectF(45, 5, 135, h - 5)),
                     {.background = pf::Color::clear(),
                      .textColor = AppColor::bodyText(),
                      .font = pf::Font::systemFont(16)});
    m_subTitle = pf::add(content, new pf::Label(QRectF(215, 0, 70, h)),
                         {.background = pf::Color::clear(),
                          .textColor = AppColor::secondaryText(),
                          .font = AppFont::small(),
                          .alignment = Qt::AlignRight | Qt::AlignVCenter});
    // The switch sits at x 250 from system version 7 and at 215 before, which is the subtitle's x.
    const qreal switchX = pf::Screen::systemVersionNumber() >= 7.0f ? 250 : 215;
    m_isopen = pf::add(content, new pf::Switch(QRectF(switchX, 6, 70, h)));
    m_isopen->setOnTintColor(pf::Color::rgb255(67, 212, 80));
    // Each flip goes straight to LocalData through changeOpen, with no separate save step.
    m_isopen->addTarget(pf::Control::ValueChanged, [this](pf::Control *) { changeOpen(); });
}

void SettingCell::changeOpen()
{
    LocalData::changePushVoice(m_isopen->isOn());
}
