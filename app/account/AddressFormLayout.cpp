/*
 * Lays out the address forms on a fixed 320-point-wide grid: a heading at y 16, province and city
 * side by side at y 41, then full-width rows every 55 points. Rows are built through the cascade
 * so it keeps their buttons and fields. The finish button and tips box take a y from the caller,
 * which places them below the last row.
 */
#include "app/account/AddressFormLayout.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

using Level = AddressCascade::Level;

namespace addressform {

void addHeading(pf::View *container, const QString &text)
{
    pf::add(container, new pf::Label(QRectF(10, 16, 200, 20), text),
            {.background = pf::Color::clear(), .textColor = pf::Color::black(), .font = AppFont::heading()});
}

qreal rowY(Level level)
{
    // Province and City share y 41. After them, District is at 96, Community at 151, Building at
    // 206 and Room at 261.
    return level <= Level::City ? 41 : 96 + 55 * (level - Level::District);
}

void addRows(AddressCascade *cascade, pf::View *container, Level last, const QString &roomImage,
             const QString &roomPlaceholder)
{
    const QString shortImage = QStringLiteral("Selectedbg_short");
    // The short rows take their button size from the "Selectedbg_short" image. Only the display
    // fields have fixed sizes.
    const QSizeF shortSize = pf::Image::named(shortImage).size();
    cascade->addRow(container, Level::Province, QRectF(QPointF(10, 41), shortSize), shortImage,
                    QRectF(15, 41, 120, 40), QStringLiteral("选择省"));
    cascade->addRow(container, Level::City, QRectF(QPointF(169, 41), shortSize), shortImage,
                    QRectF(180, 41, 120, 40), QStringLiteral("选择市"));
    const QSizeF wideSize = pf::Image::named(QStringLiteral("Selectedbg")).size();
    const QStringList placeholders = {QStringLiteral("选择区"), QStringLiteral("选择小区"),
                                      QStringLiteral("选择楼栋"), roomPlaceholder};
    // Rows are added from District up to `last`. Placeholders are indexed by level − District, so
    // District uses index 0 and Room uses index 3, which is roomPlaceholder.
    for (int level = Level::District; level <= last; ++level) {
        const qreal y = rowY(Level(level));
        cascade->addRow(container, Level(level), QRectF(QPointF(10, y), wideSize),
                        level == Level::Room ? roomImage : QStringLiteral("Selectedbg"),
                        QRectF(15, y, 280, 40), placeholders.at(level - Level::District));
    }
}

pf::Button *addFinishButton(pf::View *container, qreal y, const QString &image, const QString &highlighted,
                            std::function<void()> action)
{
    const pf::Image normal = pf::Image::named(image);
    // The button takes its size from the normal image. Tag 7 is one past the cascade buttons' 1 to
    // 6.
    auto *button = pf::add(container, new pf::Button(QRectF(QPointF(10, y), normal.size())), {.tag = 7});
    button->setBackgroundImage(normal);
    button->setBackgroundImage(pf::Image::named(highlighted), pf::Control::Highlighted);
    button->addTarget(pf::Control::TouchUpInside, [action = std::move(action)](pf::Control *) { action(); });
    return button;
}

pf::View *addTips(pf::View *container, qreal y, const QString &text)
{
    // The box is a fixed 300 by 100. Callers place following content from its frame, so text
    // longer than the 60-point label does not move anything below.
    auto *box = pf::add(container, new pf::View(QRectF(10, y, 300, 100)));
    pf::add(box, new pf::ImageView(QRectF(0, 0, 300, 30)))
        ->setImage(pf::Image::named(QStringLiteral("tipsBg@2x.png")));
    pf::add(box, new pf::Label(QRectF(40, 5, 200, 20), QStringLiteral("温馨提示 ：")),
            {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    pf::add(box, new pf::Label(QRectF(0, 40, 300, 60), text),
            {.background = pf::Color::clear(), .font = AppFont::note()})
        ->setNumberOfLines(0);
    return box;
}

} // namespace addressform
