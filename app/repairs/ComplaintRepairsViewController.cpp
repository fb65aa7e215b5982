/*
 * Builds the complaint screen: a hotline button and two rows, complaint and praise, each tagged so
 * that the one handler, buttonEvents, can tell them apart. Tapping complaint pushes the detail
 * form in page type 3. Tapping praise opens the praise web page for the stored user detail's ID,
 * or for an empty ID when no detail is stored.
 */
#include "app/repairs/ComplaintRepairsViewController.h"

#include "app/common/LMUserDetail.h"
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "app/repairs/RepairEntryRow.h"
#include "app/repairs/RepairSettings.h"
#include "app/shell/WebPages.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

void ComplaintRepairsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("E投诉"), true);
    // The top bar is 64 points on system version 7 and later and 44 points before it. Every frame
    // below is offset by this value.
    const qreal bar = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    auto wire = [this](pf::Button *button, int tag) {
        button->setTag(tag);
        button->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { buttonEvents(sender); });
    };
    pf::Button *hotline = RepairEntryRow::addHotlineButton(view(), QRectF(10, bar + 10, 300, 60));
    hotline->setTag(HotlineTag);
    // The grey block spans bar+80 to bar+243, and the two 80-point rows sit at bar+81 and bar+162.
    // Its colour therefore shows as 1-point lines above, between and below them.
    pf::add(view(), new pf::View(QRectF(0, bar + 80, 320, 163)),
            {.background = pf::Color::rgb255(221, 221, 221)});
    wire(RepairEntryRow::addRow(
             view(), QRectF(0, bar + 81, 320, 80), QStringLiteral("icon_recommended.png"),
             QStringLiteral("投诉"),
             QStringLiteral("请您监督小区公共区域设施设备的运行情况，发现问题请立即告诉我们。"), 40),
         ComplaintTag);
    wire(RepairEntryRow::addRow(view(), QRectF(0, bar + 162, 320, 80), QStringLiteral("icon_praise.png"),
                                QStringLiteral("表扬"), QStringLiteral("欢迎您对HalvioAPP和社区服务点赞。"),
                                40),
         PraiseTag);
}

void ComplaintRepairsViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void ComplaintRepairsViewController::buttonEvents(pf::Control *sender)
{
    // A null sender maps to tag 0, which falls to the default case and does nothing.
    switch (sender ? sender->tag() : 0) {
    case HotlineTag:
        RepairEntryRow::callHotline();
        break;
    case ComplaintTag: {
        auto form = std::make_unique<ComplaintRepairDetailViewController>();
        form->setIPageType(3);
        pushIfNavigated(std::move(form), true);
        break;
    }
    case PraiseTag: {
        const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
        std::unique_ptr<pf::ViewController> page = webpages::browser(
            QStringLiteral("表扬"), RepairSettings::praisePage(user ? user->ID : QString()));
        // webpages::browser may return no page, and then nothing is pushed.
        if (page)
            pushIfNavigated(std::move(page), true);
        break;
    }
    default:
        break;
    }
}
