/*
 * Builds a plan row: an orange title, a description and a choice image, plus a 70-point panel at y
 * 90 with two half-width amount columns over their captions. show() fills the row from an
 * EReduceModel and a Look. The panel and the grey background appear only when the row is chosen,
 * the amounts are styled through PlanStyle when the look asks for it, and a separator is drawn at
 * the y the look gives.
 */
#include "app/feeoffset/EReduceCell.h"

#include "app/feeoffset/PlanStyle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

namespace {

pf::ImageView *lineImage(pf::View *parent, const QRectF &frame, const QString &name)
{
    auto *view = pf::add(parent, new pf::ImageView(frame));
    view->setImage(pf::Image::named(name));
    return view;
}

} // namespace

EReduceCell::EReduceCell(Style style, const QString &reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier)
{
    // Widths come from the screen width at construction, not from the cell's own width.
    const qreal w = pf::Screen::bounds().width();
    pf::View *content = contentView();
    m_titleLabel = pf::add(content, new pf::Label(QRectF(60, 5, w - 70, 20)),
                           {.background = pf::Color::clear(),
                            .textColor = PlanStyle::orange(),
                            .font = pf::Font::systemFont(15)});
    m_titleLabel->setNumberOfLines(0);
    m_desLabel = pf::add(content, new pf::Label(QRectF(60, 30, w - 70, 50)),
                         {.background = pf::Color::clear(), .font = pf::Font::systemFont(13)});
    m_desLabel->setNumberOfLines(0);
    m_selecteImageView = pf::add(content, new pf::ImageView(QRectF(10, 25, 30, 30)));
    m_bgView = pf::add(content, new pf::View(QRectF(0, 90, w, 70)), {.background = pf::Color::clear()});
    lineImage(m_bgView, QRectF(20, 0, w - 40, 1), QStringLiteral("line3.png"));
    // The vertical line at w/2 splits the panel; with w = 320 the columns are 0–160 and 160–320.
    lineImage(m_bgView, QRectF(w / 2, 0, 1, 70), QStringLiteral("line_shu.png"));
    const pf::ViewProps amount{
        .background = pf::Color::clear(), .textColor = PlanStyle::orange(), .alignment = Qt::AlignHCenter};
    m_needPayLabel = pf::add(m_bgView.data(), new pf::Label(QRectF(0, 1, w / 2, 45)), amount);
    m_needPayLabel->setNumberOfLines(0);
    m_interestLabel = pf::add(m_bgView.data(), new pf::Label(QRectF(w / 2, 1, w / 2, 45)), amount);
    m_interestLabel->setNumberOfLines(0);
    const pf::ViewProps caption{
        .background = pf::Color::clear(), .font = pf::Font::systemFont(15), .alignment = Qt::AlignHCenter};
    pf::add(m_bgView.data(), new pf::Label(QRectF(0, 45, w / 2, 25), QStringLiteral("您需预存金额")),
            caption);
    pf::add(m_bgView.data(),
            new pf::Label(QRectF(w / 2, 45, w / 2, 25), QStringLiteral("到期返还本金和收益")), caption);
}

void EReduceCell::drawSeparator(qreal y)
{
    // The previous separator is removed and deleted so a reused cell does not stack lines.
    if (m_lineImageView1)
        m_lineImageView1->removeFromSuperview(), m_lineImageView1->deleteLater();
    // The separator is added to the cell itself, not to its content view.
    m_lineImageView1 =
        lineImage(this, QRectF(0, y, pf::Screen::bounds().width(), 1), QStringLiteral("line3.png"));
}

void EReduceCell::show(const EReduceModel &model, bool chosen, const Look &look)
{
    setSelectionStyle(look.selection);
    m_selecteImageView->setImage(pf::Image::named(chosen ? QStringLiteral("changeButtonSelected.png")
                                                         : QStringLiteral("changButtonNormal5.png")));
    // The amounts panel shows only for the chosen row.
    m_bgView->setHidden(!chosen);
    contentView()->setBackgroundColor(chosen ? pf::Color::hex(QStringLiteral("#e6e6e6"))
                                             : pf::Color::whiteColor());
    m_titleLabel->setText(model.name);
    m_desLabel->setText(model.text);
    const QString needPay = model.investMoney + QStringLiteral("元");
    const QString interest = model.earningsTotal + QStringLiteral("元");
    if (look.attributedAmounts) {
        // The number font comes from the look, and the 元 is drawn smaller at yuanSize.
        const pf::Font number = pf::Font::named(look.amountFont, look.amountSize);
        PlanStyle::show(m_needPayLabel,
                        PlanStyle::amountWithSmallYuan(needPay, look.yuanSize, number, PlanStyle::orange()));
        PlanStyle::show(m_interestLabel,
                        PlanStyle::amountWithSmallYuan(interest, look.yuanSize, number, PlanStyle::orange()));
    } else {
        m_needPayLabel->setText(needPay);
        m_interestLabel->setText(interest);
    }
    // With no value for this state, no separator is drawn, and one drawn earlier stays in place.
    const std::optional<qreal> separator = chosen ? look.separatorChosen : look.separatorOther;
    if (separator)
        drawSeparator(*separator);
}
