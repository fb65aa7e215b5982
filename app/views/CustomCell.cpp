/*
 * Builds the two kinds of record-list cell. Both constructors make the head image view and title
 * label and pass them to setUpCell, which adds the arrow, the white backgrounds and the gray
 * selection. The line-count constructor keeps its head views and up to three detail labels in the
 * fields the setters use. The array constructor fills its labels once and keeps them only in
 * m_arrayLabels.
 */
#include "app/views/CustomCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// A clear-backed label with black text in the system font at the given size.
pf::Label *detailLabel(const QRectF &frame, qreal fontSize)
{
    auto *label = new pf::Label(frame);
    label->setBackgroundColor(pf::Color());
    label->setTextColor(pf::Color::white(0));
    label->setFont(pf::Font::systemFont(fontSize));
    return label;
}

} // namespace

CustomCell::CustomCell(const QString &reuseIdentifier, int contentLineNum)
    : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    m_headImgView = new pf::ImageView(QRectF(15, 15, 33, 24));
    m_headLabel = detailLabel(QRectF(5, 42, 70, 15), 12);
    setUpCell(m_headImgView, m_headLabel);

    // Two lines sit at y 10 and 34. Three lines sit at 10, 26 and 42, 16 pt apart, so their
    // 24-pt-high frames overlap.
    if (contentLineNum == 2) {
        m_contentLabels[0] = detailLabel(QRectF(70, 10, 210, 24), 12);
        m_contentLabels[1] = detailLabel(QRectF(70, 34, 210, 24), 12);
    } else if (contentLineNum == 3) {
        m_contentLabels[0] = detailLabel(QRectF(70, 10, 210, 24), 12);
        m_contentLabels[1] = detailLabel(QRectF(70, 26, 210, 24), 12);
        m_contentLabels[2] = detailLabel(QRectF(70, 42, 210, 24), 12);
    }
    // Slots left null (any count other than 2 or 3) add nothing.
    for (pf::Label *label : m_contentLabels) {
        if (label)
            contentView()->addSubview(label);
    }
}

CustomCell::CustomCell(const QString &reuseIdentifier, const pf::Image &headImage, const QString &headTitle,
                       const QStringList &contentArray)
    : pf::TableViewCell(Style::Default, reuseIdentifier)
{
    auto *head = new pf::ImageView(QRectF(15, 15, 33, 24));
    head->setImage(headImage);
    auto *title = detailLabel(QRectF(8, 42, 60, 15), 13);
    title->setText(headTitle);
    setUpCell(head, title);

    const int count = int(contentArray.size());
    // The step is integer division of 48 by the count. Three texts give 16 pt, with labels at y
    // 10, 26 and 42; five give 9. With no texts the loop never runs, and the step of 0 avoids
    // dividing by zero.
    const int step = count > 0 ? 48 / count : 0;
    for (int i = 0; i < count; ++i) {
        auto *label = detailLabel(QRectF(65, 10 + i * step, 230, 24), 12);
        label->setText(contentArray.at(i));
        contentView()->addSubview(label);
        m_arrayLabels.push_back(label);
    }
}

void CustomCell::setUpCell(pf::ImageView *head, pf::Label *title)
{
    const pf::Image arrowImage = pf::Image::named(QStringLiteral("ico_arrow"));
    // A missing arrow image gives a zero-size arrow view at (305, 30).
    const QSizeF arrowSize = arrowImage.isNull() ? QSizeF(0, 0) : arrowImage.size();
    m_arrow = new pf::ImageView(QRectF(QPointF(305, 30), arrowSize));
    m_arrow->setImage(arrowImage);

    setBackgroundColor(pf::Color::white(1));
    // The background view takes the cell's frame as it is at construction.
    auto *background = new pf::View(frame());
    background->setBackgroundColor(pf::Color::white(1));
    setBackgroundView(background);
    setSelectionStyle(SelectionStyle::Gray);

    contentView()->addSubview(head);
    contentView()->addSubview(m_arrow);
    contentView()->addSubview(title);
}

void CustomCell::setHeadTitle(const QString &text)
{
    // Qt's == counts null and empty as equal, so nullness is compared as well. Setting "" over a
    // null title therefore still reaches the label.
    if (text == m_headTitle && text.isNull() == m_headTitle.isNull())
        return;
    m_headTitle = text;
    if (m_headLabel)
        m_headLabel->setText(text);
}

void CustomCell::setContent(int index, const QString &text)
{
    // The index is always 0, 1 or 2, coming only from setContent1, setContent2 and setContent3.
    if (text == m_content[index] && text.isNull() == m_content[index].isNull())
        return;
    m_content[index] = text;
    if (m_contentLabels[index])
        m_contentLabels[index]->setText(text);
}

void CustomCell::setHeadImage(const pf::Image &image)
{
    // Unlike the text setters, this one has no equality check.
    m_headImage = image;
    if (m_headImgView)
        m_headImgView->setImage(image);
}
