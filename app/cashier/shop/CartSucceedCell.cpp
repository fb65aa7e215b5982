/*
 * Builds an order row's fixed layout once, in the constructor, and refills it on each
 * setCartSucceedModel call. The constructor places the background, the order number, the count,
 * the amount and a hidden status label at fixed frames. The setter writes the model's texts into
 * these labels, narrows the amount label to its text and rebuilds the goods pictures from
 * arrCartImage. The caller must fill arrCartImage before calling the setter, because the pictures
 * are read from it at that moment.
 */
#include "app/cashier/shop/CartSucceedCell.h"

#include "app/views/NetImageView.h"
#include "app/views/UIImageCustomUIImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewProps.h"

CartSucceedCell::CartSucceedCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(pf::Color::clear());
    m_imageViewBg = pf::add(contentView(), new pf::ImageView(QRectF(10, 5, 300, 140)));
    m_lblOrderID = pf::add(contentView(), new pf::Label(QRectF(20, 15, 280, 17)),
                           {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_lblNum = pf::add(contentView(), new pf::Label(QRectF(20, 105, 100, 17)),
                       {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    m_lblAllPay = pf::add(contentView(), new pf::Label(QRectF(200, 105, 100, 17)),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::redColor(),
                           .font = pf::Font::systemFont(14)});
    // Starts hidden; only a setCartSucceedModel call with showStatus true reveals it.
    m_lblStatus = pf::add(contentView(), new pf::Label(QRectF(180, 15, 120, 17)),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::redColor(),
                           .font = pf::Font::systemFont(14),
                           .alignment = Qt::AlignRight | Qt::AlignVCenter,
                           .hidden = true});
}

void CartSucceedCell::setCartSucceedModel(const CartSucceedModel &model, bool showStatus)
{
    m_lblOrderID->setText(QStringLiteral("订单号：%1").arg(model.sn));
    m_lblNum->setText(QStringLiteral("共%1件").arg(model.orderCount));
    m_lblAllPay->setText(QStringLiteral("￥%1").arg(model.amount));
    // The amount's width is that of its text, at most 100 points (the tail is cut).
    QRectF payFrame = m_lblAllPay->frame();
    // Only the width changes; x stays at 200. For example, text measuring 62 points gives a width
    // of 62, and text measuring 130 gives 100.
    payFrame.setWidth(std::min<qreal>(
        100, pf::TextMeasurer::shared().width(m_lblAllPay->text(), pf::Font::systemFont(14))));
    m_lblAllPay->setFrame(payFrame);
    m_lblStatus->setText(model.statusName);
    m_lblStatus->setHidden(!showStatus);

    // Rebuilt on each call with 10-point caps, so the corners keep their shape while the image
    // stretches to 300 by 140.
    const ResizableImage background = UIImageCustomUIImage::resizableImageWithCapInsetsCustom(
        pf::Image::named(QStringLiteral("addressBg.png")), pf::EdgeInsets{10, 10, 10, 10});
    m_imageViewBg->setImage(background.drawable());

    // The previous pictures are deleted first so that a reused cell does not stack old views. At
    // most three pictures are added, 50 points apart, at x = 20, 70 and 120.
    qDeleteAll(m_pictures);
    m_pictures.clear();
    for (int i = 0; i < std::min<qsizetype>(3, arrCartImage.size()); ++i) {
        auto *picture = pf::add(contentView(), new NetImageView(QRectF(20 + 50 * i, 50, 40, 40)));
        picture->setImageURL(QUrl(arrCartImage.at(i)));
        m_pictures.append(picture);
    }
    // Kept so that cartSucceedModel() returns the last model shown.
    m_model = model;
}
