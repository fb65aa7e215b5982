#include "app/feeoffset/EPropertyReduceECell.h"

#include "app/feeoffset/PlanStyle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

EPropertyReduceECell::EPropertyReduceECell(bool parking)
    : pf::TableViewCell(Style::Default, kIdentifier), m_parking(parking)
{
    const qreal w = pf::Screen::bounds().width();
    const int count = parking ? 7 : 4;
    for (int i = 0; i < count; ++i) {
        qreal height = 25;
        if (parking && i == 5)
            height = 40;
        else if (parking && i == 6)
            height = 35;
        auto *label = pf::add(contentView(), new pf::Label(QRectF(10, 5 + 25 * i, w - 20, height)),
                              {.background = pf::Color::clear(), .font = pf::Font::systemFont(13)});
        if (i == count - 1)
            label->setTextColor(PlanStyle::orange());
        if (parking && i == 5)
            label->setNumberOfLines(0);
        m_lines.append(label);
    }
    m_noticeLabel = pf::add(contentView(), new pf::Label(QRectF(w - 90, parking ? 75 : 40, 80, 30)),
                            {.background = pf::Color::clear(),
                             .textColor = PlanStyle::orange(),
                             .font = pf::Font::systemFont(14)});
    contentView()->bringSubviewToFront(m_noticeLabel);
}

void EPropertyReduceECell::setLines(const QStringList &lines)
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i))
            m_lines.at(i)->setText(lines.value(i));
    }
}

QList<pf::Label *> EPropertyReduceECell::lineLabels() const
{
    QList<pf::Label *> labels;
    for (const QPointer<pf::Label> &label : m_lines)
        labels.append(label);
    return labels;
}
