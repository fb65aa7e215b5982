/*
 * Builds the repair screen and, on load, asks the server for the personal-repair address, which
 * the reply callback stores in strUrl. The request is sent before the views are built. A tap on
 * the personal row therefore checks whatever strUrl holds at that moment. Taps from all rows go
 * through buttonEvents by tag. Public repair pushes the detail form in page type 2, and the
 * hotline calls the service line.
 */
#include "app/repairs/EShiFuViewController.h"

#include "app/common/WebPageAddress.h"
#include "app/net/ApiSupport.h"
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/repairs/RepairEntryRow.h"
#include "app/shell/Hud.h"
#include "app/shell/WebPages.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QUrl>

namespace {

// Two lines of the subtitle's font.
constexpr qreal kSubtitleHeight = 36;

} // namespace

void EShiFuViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    getRepairUrl();
    setTitle(QStringLiteral("E维修"), true);
    buildViews();
}

void EShiFuViewController::buildViews()
{
    const qreal bar = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    const qreal width = pf::Screen::bounds().width();
    // The rows are placed inside this container, so their frames count from the bottom of the top
    // bar.
    auto *content = pf::add(view(), new pf::View(QRectF(0, bar, width, pf::Screen::bounds().height() - 64)),
                            {.background = pf::Color::clear()});
    auto wire = [this](pf::Button *button, int tag) {
        button->setTag(tag);
        button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { buttonEvents(sender); });
    };
    RepairEntryRow::addHotlineButton(content, QRectF(10, 10, 300, 60))->setTag(HotlineTag);
    const QString subtitle =
        QStringLiteral("请您监督小区公共区域设施设备的运行情况，发现问题请立即告诉我们。");
    wire(RepairEntryRow::addRow(content, QRectF(0, 85, 320, 80), QStringLiteral("ico_repairs.png"),
                                QStringLiteral("公共报修"), subtitle, kSubtitleHeight),
         PublicRepairTag);
    // The 1-point rule sits on the last point of the first row (85 to 165), just above the second
    // row at 165.
    pf::add(content, new pf::ImageView(pf::Image::named(QStringLiteral("line_bottom"))))
        ->setFrame(QRectF(0, 164, width, 1));
    wire(RepairEntryRow::addRow(
             content, QRectF(0, 165, 320, 80), QStringLiteral("ico_complain.png"), QStringLiteral("个人报修"),
             QStringLiteral("您的专属维修专家，为您的爱家提供贴心服务。"), kSubtitleHeight),
         PersonalRepairTag);
}

void EShiFuViewController::getRepairUrl()
{
    // Each outcome of the request hides this indicator: the success callback hides it, and the
    // failure callback hides it with the error.
    hud::showLoading(QStringLiteral(""));
    api::get(
        QStringLiteral("/1.0/eweixiu"), {},
        {this,
         [this](const QString &, const QJsonObject &reply) {
             hud::hideLoading();
             // An empty reply counts as a network error and leaves strUrl unchanged.
             if (reply.isEmpty()) {
                 hud::showNetworkError();
                 return;
             }
             strUrl = reply.value(QStringLiteral("url")).toString();
         },
         [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1); }});
}

void EShiFuViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void EShiFuViewController::buttonEvents(pf::Control *sender)
{
    switch (sender ? sender->tag() : 0) {
    case HotlineTag:
        RepairEntryRow::callHotline();
        break;
    case PublicRepairTag: {
        auto form = std::make_unique<ComplaintRepairDetailViewController>();
        form->setIPageType(2);
        pushIfNavigated(std::move(form), true);
        break;
    }
    case PersonalRepairTag: {
        // Only a web address is opened: the server's text goes nowhere else.
        if (!isWebPageAddress(strUrl)) {
            hud::showErrMsg(kBadAddress, 1);
            return;
        }
        // The page is pushed only if browser returns one.
        if (std::unique_ptr<pf::ViewController> page = webpages::browser(QStringLiteral("E维修"), strUrl))
            pushIfNavigated(std::move(page), true);
        break;
    }
    default:
        break;
    }
}
