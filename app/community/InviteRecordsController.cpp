/*
 * Shows a paged list of invitations under four column headings and a summary line, in one of two
 * variants. The records variant shows each registration status; the results variant shows
 * registration times and the red-packet reward. The Variant picks the title, request path, reply
 * keys, geometry and summary kind, and the two subclasses at the end differ only in it.
 * PagedOrderList builds each page request and hands the reply to pageAnswered, which fills
 * m_dataArray, the count and the summary, then reloads the table. viewDidLoad has to build
 * m_bgView and the table before the pager starts refreshing.
 */
#include "app/community/InviteRecordsController.h"

#include "app/common/AppStyle.h"
#include "app/common/PagedOrderList.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

const QString kRecordCellId = QStringLiteral("PayMentListCell");
const pf::Color kOrange = pf::Color::hex(QStringLiteral("#FF6600"));

// The records variant reads rows under "inviteRecord" and the total under "inviteCount", and
// passes false for the plain, non-reward summary.
InviteRecordsController::Variant invitations()
{
    return {QStringLiteral("邀请记录"),
            QStringLiteral("/1.0/inviteRecord"),
            QStringLiteral("inviteRecord"),
            QStringLiteral("inviteCount"),
            false,
            QRectF(-10, 30, 330, 50),
            40,
            {10, 60, 170, 260},
            {QStringLiteral("序号"), QStringLiteral("邀请时间"), QStringLiteral("手机号码"),
             QStringLiteral("注册状态")},
            60,
            124,
            {{{10, 40, 1}, {50, 80, 2}, {150, 80, 1}, {250, 60, 1}}}};
}

// The results variant reads rows under "inviteSuccessRecord" and the total under
// "inviteSuccessCount", and passes true for the reward summary, with registration times in the
// fourth column.
InviteRecordsController::Variant results()
{
    return {QStringLiteral("邀请战绩"),
            QStringLiteral("/1.0/inviteSuccessRecord"),
            QStringLiteral("inviteSuccessRecord"),
            QStringLiteral("inviteSuccessCount"),
            true,
            QRectF(-10, 60, 340, 50),
            75,
            {10, 60, 150, 250},
            {QStringLiteral("序号"), QStringLiteral("邀请时间"), QStringLiteral("手机号码"),
             QStringLiteral("注册时间")},
            100,
            164,
            {{{10, 40, 1}, {40, 80, 2}, {130, 80, 1}, {235, 80, 2}}}};
}

// Numbers come out orange on one line and words black over up to three lines, so a number can sit
// in a gap left in a longer sentence.
pf::Label *summaryLabel(pf::View *parent, const QRectF &frame, const QString &text, bool number)
{
    auto *label = pf::add(parent, new pf::Label(frame, text),
                          {.background = pf::Color::clear(),
                           .textColor = number ? kOrange : pf::Color::black(),
                           .font = AppFont::tiny()});
    label->setNumberOfLines(number ? 1 : 3);
    return label;
}

} // namespace

InviteRecordsController::InviteRecordsController(const Variant &variant) : m_variant(variant)
{
    m_paging = new PagedOrderList(
        this, kListTag,
        [this](int page) {
            // Page 2 of the records asks for "/1.0/inviteRecord?page=2&pagesize=10", signed, at
            // ten rows a page.
            return signRequestURL(QStringLiteral("%1?page=%2&pagesize=10").arg(m_variant.path).arg(page));
        },
        [this](const QJsonObject &reply, bool firstPage) { pageAnswered(reply, firstPage); });
}

InviteRecordsController::~InviteRecordsController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void InviteRecordsController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_dataArray.clear();
    setTitle(m_variant.title, true);
    const QRectF screen = pf::Screen::bounds();
    const qreal top = pf::Screen::systemVersionNumber() >= 7 ? 64 : 44;
    m_bgView = pf::add(view(), new pf::View(QRectF(0, top, screen.width(), screen.height() - 64)),
                       {.background = pf::Color::clear()});
    auto *heading = pf::add(m_bgView, new pf::ImageView(m_variant.headingBackground));
    heading->setImage(pf::Image::named(QStringLiteral("return1.png")));
    // Each of the four headings takes its x from headingX and its text from headings, all at one
    // y.
    for (int i = 0; i < 4; ++i)
        pf::add(m_bgView,
                new pf::Label(QRectF(m_variant.headingX[i], m_variant.headingY, 60, 20),
                              m_variant.headings.at(i)),
                {.background = pf::Color::clear(), .font = AppFont::small()});
    addTableView();
    // Comes last, because addTableView is where the pager gets attached to the table.
    m_paging->beginRefreshing();
}

void InviteRecordsController::addTableView()
{
    const QRectF screen = pf::Screen::bounds();
    // The table's top, and how much shorter than the screen it is, both come from the variant.
    m_tableView =
        pf::add(m_bgView,
                new pf::TableView(QRectF(0, m_variant.tableY, 320, screen.height() - m_variant.tableShorter)),
                {.background = AppColor::formBackground()});
    m_tableView->setTableHeaderView(new pf::View);
    m_tableView->setTableFooterView(new pf::View);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_paging->attach(m_tableView);
}

void InviteRecordsController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void InviteRecordsController::pageAnswered(const QJsonObject &reply, bool firstPage)
{
    // A first page replaces the list; later pages add to it.
    if (firstPage)
        m_dataArray.clear();
    const QJsonValue total = reply.value(m_variant.countKey);
    // The count may come as text or as a number (23 becomes "23"); anything else leaves it empty.
    m_count = total.isString()   ? total.toString()
              : total.isDouble() ? QString::number(total.toInteger())
                                 : QString();
    const QJsonArray rows = reply.value(m_variant.listKey).toArray();
    for (const QJsonValue &row : rows)
        m_dataArray.append(recordWithDataDict<InviteRecordModel>(row.toObject()));
    // The number of pages comes with the first records; until then one page is all there is.
    if (!rows.isEmpty())
        m_paging->setLastPage(PagedOrderList::pageCount(pf::intValue(total)));
    else if (m_paging->lastPage() < 1)
        m_paging->setLastPage(1);
    // The summary is rebuilt on every page because the count can change with each reply.
    showSummary();
    m_tableView->reloadData();
    m_paging->rowsChanged();
}

void InviteRecordsController::showSummary()
{
    // Removes the previous summary before adding a new one, so summaries never pile up.
    if (m_summary) {
        m_summary->removeFromSuperview();
        m_summary->deleteLater();
    }
    m_summary = pf::add(m_bgView, new pf::View(QRectF(0, 0, 320, m_variant.rewardSummary ? 60 : 40)),
                        {.background = pf::Color::clear(), .interaction = false});
    // The records summary places the count between two phrases.
    if (!m_variant.rewardSummary) {
        summaryLabel(m_summary, QRectF(10, 0, 300, 40), QStringLiteral("您邀请了"), false);
        summaryLabel(m_summary, QRectF(60, 0, 40, 40), m_count, true);
        summaryLabel(m_summary, QRectF(80, 0, 300, 40), QStringLiteral("位好友注册HalvioAPP，详情如下："),
                     false);
        return;
    }
    // The reward summary needs the count as a number. "23" gives earned 100, sent 100, stillNeeded
    // 7 and next 50, each laid over a gap in the two sentences.
    const InviteReward reward = InviteReward::forRegistrations(pf::intValue(m_count));
    summaryLabel(m_summary, QRectF(10, 0, 300, 50),
                 QStringLiteral("您邀请了好友注册HalvioAPP，目前已成功注册      人。您可获得         "
                                "元红包， 已发送红包        元, 您再邀请"),
                 false);
    summaryLabel(m_summary, QRectF(36, 20, 300, 50), QStringLiteral("人即可再获得      元红包，加油喔！"),
                 false);
    // The numbers sit at fixed coordinates over the spaces left in the texts above, so changing
    // either text means moving them.
    summaryLabel(m_summary, QRectF(264, 2, 70, 30), m_count, true);
    summaryLabel(m_summary, QRectF(64, 16, 70, 30), QString::number(reward.earned), true);
    summaryLabel(m_summary, QRectF(204, 16, 70, 30), QString::number(reward.sent), true);
    summaryLabel(m_summary, QRectF(16, 30, 70, 30), QString::number(reward.stillNeeded), true);
    summaryLabel(m_summary, QRectF(110, 30, 70, 30), QString::number(reward.next), true);
}

pf::TableViewCell *InviteRecordsController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                  const pf::IndexPath &indexPath)
{
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kRecordCellId);
    // Labels are built only for a new cell; a reused cell already has them and just gets new text
    // below.
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, kRecordCellId);
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(pf::Color::clear());
        auto *container = pf::add(cell->contentView(), new pf::View(QRectF(10, 0, 300, 50)),
                                  {.background = pf::Color::clear()});
        const qreal ys[] = {-12, -15, -12, -12};
        for (int i = 0; i < 4; ++i) {
            const Column &column = m_variant.columns[i];
            auto *label = pf::add(container, new pf::Label(QRectF(column.x, ys[i], column.width, 80)),
                                  {.background = pf::Color::clear(), .font = AppFont::note(), .tag = i + 1});
            label->setNumberOfLines(column.lines);
        }
    }
    if (indexPath.row >= m_dataArray.size())
        return cell;
    const InviteRecordModel &record = m_dataArray.at(indexPath.row);
    // The row number counts from 1. The fourth text is the registration time for results and the
    // status text for records.
    const QString texts[] = {
        QString::number(indexPath.row + 1), InviteRecordModel::timeText(record.create_time), record.mobile,
        m_variant.rewardSummary ? InviteRecordModel::timeText(record.register_time) : record.statusText()};
    for (int i = 0; i < 4; ++i)
        if (auto *label = dynamic_cast<pf::Label *>(cell->contentView()->viewWithTag(i + 1)))
            label->setText(texts[i]);
    return cell;
}

void InviteRecordsController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Both scroll callbacks go to the pager unchanged; this controller keeps no scroll state of
    // its own.
    m_paging->scrollViewDidScroll(scrollView);
}

void InviteRecordsController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool)
{
    m_paging->scrollViewDidEndDragging(scrollView);
}

// These are the two registered screens, each one this controller with a single fixed variant.
InviteRecordViewController::InviteRecordViewController() : InviteRecordsController(invitations()) {}

SuccessRecordViewController::SuccessRecordViewController() : InviteRecordsController(results()) {}
