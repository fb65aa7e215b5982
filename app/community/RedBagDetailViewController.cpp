/*
 * Shows one red-packet spending that is fetched by its order id. viewDidLoad places a reload
 * button and asks for the record. reponseDatas keeps the kind, the number and the amount and
 * builds the three-row card. m_viewMain doubles as the built flag: once it is set, later replies
 * are ignored and failed requests no longer reveal the reload button. A tap on that button runs
 * loadDetail again with the same tag.
 */
#include "app/community/RedBagDetailViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/ReplyText.h"
#include "app/community/RedBagListCell.h"
#include "app/net/ApiSupport.h"
#include "app/shell/ReloadButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewProps.h"

void RedBagDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("红包消费详情"), true);
    view()->setBackgroundColor(AppColor::formBackground());
    m_reload = ReloadButton::add(view(), contentTop(), [this] { loadDetail(); });
    loadDetail();
}

void RedBagDetailViewController::loadDetail()
{
    // The order id goes through api::pathValue before it is appended to the signed path; the tag
    // routes the reply back to reponseDatas.
    addRequestOperation(
        signRequestURL(QStringLiteral("/1.0/redPacketDetail/") + api::pathValue(m_strOrderID)), {},
        kDetailTag, Get);
}

void RedBagDetailViewController::requestDidFinish(int tag, RequestOutcome outcome)
{
    // Only an unanswered detail request while no card exists reveals the reload button.
    if (tag == kDetailTag && outcome != RequestOutcome::Reply && !m_viewMain)
        m_reload->setHidden(false);
}

void RedBagDetailViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void RedBagDetailViewController::reponseDatas(const QJsonObject &data, int tag)
{
    // A second reply after the card exists would stack a second card, so it is dropped.
    if (tag != kDetailTag || m_viewMain)
        return;
    m_strTypeName = ReplyText::of(data, "typeName");
    m_strNo = ReplyText::of(data, "sn");
    m_strPrice = ReplyText::of(data, "sum");
    createBaseView();
}

qreal RedBagDetailViewController::contentTop() const
{
    // Without a title-bar image the content starts at 64.
    return topBarImageView() ? topBarImageView()->frame().bottom() : 64;
}

void RedBagDetailViewController::createBaseView()
{
    const qreal top = contentTop();
    m_viewMain =
        pf::add(view(), new pf::View(QRectF(10, top + 10, 300, 120)), {.background = pf::Color::clear()});
    // These arrays run in parallel by row. The top, middle and bottom images form one framed card,
    // and row i sits at y 40 * i, so three rows fill the 120-point view.
    const char *images[] = {"cell_top.png", "cell_bank.png", "cell_bottom.png"};
    const QString captions[] = {QStringLiteral("消费类型："), QStringLiteral("订单号："),
                                QStringLiteral("红包消费金额：")};
    const qreal captionWidths[] = {100, 60, 100};
    const QRectF valueFrames[] = {QRectF(120, 10, 170, 20), QRectF(80, 10, 210, 20),
                                  QRectF(120, 10, 170, 20)};
    // The amount is shown as spent, so a sum of "5" reads "-5元".
    const QString values[] = {m_strTypeName, m_strNo, RedBagListCell::priceText(m_strPrice, false)};
    pf::Label *labels[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto *row = pf::add(m_viewMain, new pf::ImageView(QRectF(0, 40 * i, 300, 40)));
        row->setImage(pf::Image::named(QString::fromLatin1(images[i])));
        pf::add(
            row, new pf::Label(QRectF(10, 10, captionWidths[i], 20), captions[i]),
            {.background = pf::Color::clear(), .textColor = pf::Color::black(), .font = AppFont::small()});
        labels[i] = pf::add(row, new pf::Label(valueFrames[i], values[i]),
                            {.background = pf::Color::clear(),
                             .textColor = pf::Color::gray(),
                             .font = AppFont::small(),
                             .alignment = Qt::AlignRight | Qt::AlignVCenter});
    }
    // The labels are kept for the accessors; the card itself is reached through m_viewMain.
    m_lblType = labels[0];
    m_lblOrderNo = labels[1];
    m_lblConsume = labels[2];
}
