/*
 * Builds the charge row's name and fee labels at fixed frames and sets their texts. Each setter
 * keeps the text it shows, so setting an unchanged value leaves its label untouched.
 */
#include "app/propertyfee/SubCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

SubCell::SubCell(const QString &reuseIdentifier) : pf::TableViewCell(Style::Value1, reuseIdentifier)
{
    setBackgroundColor(pf::Color::whiteColor());
    const pf::ViewProps props{.background = pf::Color::clear(), .font = pf::Font::systemFont(16)};
    m_projectLabel = pf::add(contentView(), new pf::Label(QRectF(50, 15, 120, 20)), props);
    // Right alignment makes amounts of any length end at the same edge, x 230 in the content view.
    m_feeLabel = pf::add(contentView(), new pf::Label(QRectF(130, 15, 100, 20)), props);
    m_feeLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void SubCell::setDate(const QString &projectName)
{
    // Checks against the stored text so a reused cell given the same name skips relabelling. The
    // stored text is what projectName() returns.
    if (projectName == m_projectName)
        return;
    m_projectName = projectName;
    m_projectLabel->setText(projectName);
}

void SubCell::setFee(const QString &fee)
{
    if (fee == m_fee)
        return;
    m_fee = fee;
    m_feeLabel->setText(fee);
}
