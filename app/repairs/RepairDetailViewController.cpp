/*
 * Loads one repair record and lays its page out on a scroll view. `viewDidLoad` builds the scroll
 * view, then requests the record. `reponseDatas` parses the reply, then draws the status header
 * and calls `addRepairContextView`, which stacks the titled blocks downward and sets the content
 * size. All positions are fixed points on a 320-wide page.
 */
#include "app/repairs/RepairDetailViewController.h"

#include "app/common/AppStyle.h"
#include "app/common/TimeCharge.h"
#include "app/net/ApiSupport.h"
#include "app/repairs/RecordStatus.h"
#include "app/views/ShowInfoView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

void RepairDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    addScrollView();
    // The request needs `repairID`, which the opener sets before the view loads.
    getUserDataConnection();
}

void RepairDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setTitle(QStringLiteral("报修详情"), true);
}

void RepairDetailViewController::addScrollView()
{
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_scrollView =
        pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
                {.background = pf::Color::clear()});
}

void RepairDetailViewController::getUserDataConnection()
{
    // The ID is passed through `api::pathValue` before it goes into the path.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/repair/%1").arg(api::pathValue(repairID))), {},
                        kDetailTag, Get);
}

QString RepairDetailViewController::timesPutOut(const QString &seconds)
{
    return TimeCharge::longlongToDateTime(seconds);
}

QString RepairDetailViewController::kindText(const QString &categoryId)
{
    // The ID is compared as an integer, so "2" gives "私人报修" and a non-numeric ID gives "其他报修".
    return categoryId.toInt() == 2 ? QStringLiteral("私人报修") : QStringLiteral("其他报修");
}

void RepairDetailViewController::reponseDatas(const QJsonObject &data, int tag)
{
    // Replies with other tags are ignored, as is any reply once the scroll view is gone.
    if (tag != kDetailTag || !m_scrollView)
        return;
    const RepairDetailModel model = recordWithDataDict<RepairDetailModel>(data);
    pf::log("complete_time = %s", qPrintable(model.complete_time));
    // The header uses the `status` member set by the opener.
    processingStatus(status);
    const QJsonArray photos = data.value(QStringLiteral("photos")).toArray();
    // The first photo's "fullUrl" is used; no photos, or a first entry without "fullUrl", gives an
    // empty URL and so no photo block.
    const QString photo =
        photos.isEmpty() ? QString() : photos.first().toObject().value(QStringLiteral("fullUrl")).toString();
    // The date row shows `accept_time` formatted.
    addRepairContextView({model.content, timesPutOut(model.accept_time), kindText(model.category_id),
                          model.oid, model.userAddress, model.userName, model.userMobile},
                         photo);
}

void RepairDetailViewController::processingStatus(int value)
{
    // The header is a fixed title at x 10, the status at x 83, and a divider at y 40.
    pf::add(m_scrollView.data(), new pf::Label(QRectF(10, 11, 70, 18), QStringLiteral("处理状态 :")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::black(),
             .font = pf::Font::systemFont(15)});
    m_status = pf::add(m_scrollView.data(),
                       new pf::Label(QRectF(83, 11, 150, 18), RecordStatus::repairRecord(value).text),
                       {.background = pf::Color::clear(),
                        .textColor = RecordStatus::repairRecordTint(value),
                        .font = pf::Font::systemFont(15)});
    auto *line =
        pf::add(m_scrollView.data(), new pf::View(QRectF(0, 40, 320, 1)), {.background = pf::Color::clear()});
    // The divider is drawn as the 1-point border of a clear, 1-tall view.
    line->setBorderColor(AppColor::listBorder());
    line->setBorderWidth(1);
}

void RepairDetailViewController::addRepairContextView(const QStringList &values, const QString &repairImgUrl)
{
    ShowInfoView *description =
        ShowInfoView::initWithPointYInformation(50, QStringLiteral("报修内容 :"), values.value(0));
    m_viewheight = description->showInfoViewHeight();
    qreal next = description->frame().y() + description->showInfoViewHeight();
    // Placed at description height plus 60: a 40-high description at y 50 ends at 90, so the photo
    // starts at 100, leaving a gap of 10.
    if (!repairImgUrl.isEmpty()) {
        m_photoBlock = ShowInfoView::initWithPointYImageURL(float(m_viewheight + 60),
                                                            QStringLiteral("报修照片 :"), QUrl(repairImgUrl));
        m_scrollView->addSubview(m_photoBlock);
        // From here `m_viewheight` holds the photo block's own height.
        m_viewheight = m_photoBlock->showInfoViewHeight();
        next = m_photoBlock->frame().y() + m_photoBlock->showInfoViewHeight();
    }
    // The description is added after the photo block.
    m_scrollView->addSubview(description);

    const QString titles[] = {QStringLiteral("报修日期 :"), QStringLiteral("报修类型 :"),
                              QStringLiteral("报修订单 :"), QStringLiteral("报修地址 :"),
                              QStringLiteral("报修人:"),    QStringLiteral("联系手机 :")};
    // Rows start 10 below the lowest block. With `next` at 190 and rows 30 high, they sit at 200,
    // 229, 258 and so on.
    qreal y = next + 10;
    for (int row = 0; row < 6; ++row) {
        ShowInfoView *block =
            ShowInfoView::initWithPointYInformation(float(y), titles[row], values.value(row + 1));
        m_scrollView->addSubview(block);
        // Neighbouring blocks share their one-point border.
        y += block->showInfoViewHeight() - 1;
        m_viewheight = y;
    }
    // Continuing that example, six rows end at 374, so the content height is 434.
    m_scrollView->setContentSize(QSizeF(320, m_viewheight + 60));
}

void RepairDetailViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}
