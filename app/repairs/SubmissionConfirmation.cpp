/*
 * Lays out the confirmation page top to bottom in viewDidLoad. First come the scroll area and the
 * order block with its heading and order number. Next comes whatever the subclass's buildMiddle
 * adds, then the white progress block with the one-step flow, and last the content size. Each
 * block's top comes from the bottom of the block above, so buildMiddle must answer where the
 * progress block begins.
 */
#include "app/repairs/SubmissionConfirmation.h"

#include "app/repairs/FinishFlowView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonObject>

void SubmissionConfirmation::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(pageTitle(), true);
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_scroll = pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
                       {.background = pf::Color::clear()});

    auto *order =
        pf::add(m_scroll, new pf::View(QRectF(10, 10, 300, 80)), {.background = pf::Color::clear()});
    auto *head = pf::add(order, new pf::ImageView(pf::Image::named(QStringLiteral("cell_top_gray.png"))));
    head->setFrame(QRectF(0, 0, 300, 40));
    pf::add(head, new pf::Label(QRectF(10, 10, 200, 20), heading()),
            {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    auto *number = pf::add(order, new pf::ImageView(pf::Image::named(QStringLiteral("cell_bottom.png"))));
    number->setFrame(QRectF(0, 40, 300, 40));
    // strOrderID must be set before the view loads; left empty, the label shows only its prefix.
    pf::add(number, new pf::Label(QRectF(10, 10, 200, 20), QStringLiteral("订单编号 ：%1").arg(strOrderID)),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});

    // The order block ends at 10 + 80 = 90, so buildMiddle starts at 100.
    const qreal progressTop = buildMiddle(m_scroll, order->frame().bottom() + 10);
    auto *progress = pf::add(m_scroll, new pf::View(QRectF(0, progressTop, 320, 270)),
                             {.background = pf::Color::whiteColor()});
    m_flow = pf::add(progress, new FinishFlowView(QRectF(0, 10, 320, 270), submittedFlow(), flowType()));
    // E.g. a progress block starting at 250 gives a content height of 250 + 270 + 10 = 530.
    m_scroll->setContentSize(QSizeF(320, progress->frame().bottom() + 10));
}

QJsonArray SubmissionConfirmation::submittedFlow() const
{
    // A single step, state "1", dated with strCreateTime as it was set before loading.
    return {QJsonObject{{QStringLiteral("state"), QStringLiteral("1")},
                        {QStringLiteral("create_time"), strCreateTime},
                        {QStringLiteral("content"), QStringLiteral("24小时响应")}}};
}
