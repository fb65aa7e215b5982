/*
 * On load, the screen sends one signed GET for the kind's fund details, then builds the table and
 * its two-line header. reponseDatas appends each resultData item as an EReduceInfoModel, reloads
 * the table and writes the header. Each row formats its entry with lines(), which returns nothing
 * unless PlanKind knows the kind. The header's count is the number of entries received. Its amount
 * is totalInvestAmount as handed in, printed with two decimals.
 */
#include "app/feeoffset/EReduceInfoViewController.h"

#include "app/feeoffset/EReduceInfoCell.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

// The entry address by kind; the header names the property-fee address for the past-due kind too.
QString entryAddress(const QString &kind)
{
    if (kind == PlanKind::kPropertyActivity)
        return QStringLiteral("冲抵物业费地址:%1");
    if (kind == PlanKind::kPropertyFees)
        return QStringLiteral("冲抵往期费用地址:%1");
    if (kind == PlanKind::kParkingFees)
        return QStringLiteral("冲抵停车费地址:%1");
    return QString();
}

QString headerCount(const QString &kind)
{
    // Only the parking kind gets its own wording; every other kind, the past-due one included,
    // counts property-fee addresses.
    return kind == PlanKind::kParkingFees ? QStringLiteral("您共为 %1 个冲抵停车费地址成功预存")
                                          : QStringLiteral("您共为 %1 个冲抵物业费地址成功预存");
}

} // namespace

EReduceInfoViewController::EReduceInfoViewController() = default;

EReduceInfoViewController::~EReduceInfoViewController()
{
    // The table holds this controller as its data source and delegate. Clearing both first stops
    // it from calling back into a controller that is being destroyed.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void EReduceInfoViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(QStringLiteral("预存资金明细"), true);
    // The entries start empty before the request goes out, so the rows and the count reflect only
    // the coming reply.
    m_entries.clear();
    getInvestmentDetails();
    createBaseView();
}

void EReduceInfoViewController::getInvestmentDetails()
{
    // The kind goes into the query through api::pathValue, and the answer comes back to
    // reponseDatas under kDetailsTag.
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/activity/investmentDetails?model=") +
                                       api::pathValue(activityType)),
                        {}, kDetailsTag, Get);
}

void EReduceInfoViewController::createBaseView()
{
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    auto *header = new pf::View(QRectF(0, 0, w, 60));
    m_totalNumLabel =
        pf::add(header, new pf::Label(QRectF(15, 0, w - 30, 30)), {.background = pf::Color::clear()});
    m_totalMoneyLabel =
        pf::add(header, new pf::Label(QRectF(15, 30, w - 30, 30)), {.background = pf::Color::clear()});
    pf::add(header, new pf::ImageView(QRectF(0, 59, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    auto *table =
        new pf::TableView(QRectF(0, PlanTexts::top(), w, screen.height() - 64), pf::TableView::Style::Plain);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setTableHeaderView(header);
    table->setRowHeight(220);
    table->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    table->setTableFooterView(pf::setProps(new pf::View, {.background = pf::Color::clear()}));
    view()->addSubview(table);
    m_tableView = table;
}

void EReduceInfoViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag != kDetailsTag)
        return;
    const QJsonArray items = data.value(QStringLiteral("resultData")).toArray();
    // An empty or missing resultData leaves the rows as they are, but the header is still written,
    // with the current count.
    if (!items.isEmpty()) {
        for (const QJsonValue &item : items)
            m_entries.append(EReduceInfoModel::fromReply(item.toObject()));
        if (m_tableView)
            m_tableView->reloadData();
    }
    showTheTotalData();
}

// The header's total is the one handed over, only shown: printed from its text.
void EReduceInfoViewController::showTheTotalData()
{
    // Example: three entries and a handed total of "1080.5" give "您共为 3 个…" and "累计预存金额1080.50元",
    // with "3" and "1080.50" set off by orangePart at size 25. A missing total is printed from
    // "0".
    const QString count = QString::number(m_entries.size());
    const QString total = PlanMoney::shownTwoDecimals(totalInvestAmount.value_or(QStringLiteral("0")));
    const QString countLine = headerCount(activityType).arg(count);
    const QString totalLine = QStringLiteral("累计预存金额%1元").arg(total);
    PlanStyle::show(m_totalNumLabel, PlanStyle::orangePart(countLine, count, 25));
    PlanStyle::show(m_totalMoneyLabel, PlanStyle::orangePart(totalLine, total, 25));
}

QStringList EReduceInfoViewController::lines(const EReduceInfoModel &entry, const QString &kind)
{
    // An unknown kind gives an empty list, which setLines turns into five blank labels.
    const PlanKind *planKind = PlanKind::find(kind);
    if (!planKind)
        return {};
    // The three amounts are printed with two decimals, while the address and the period dates keep
    // the server's text. The period's pattern comes from the kind.
    return {entryAddress(kind).arg(entry.payAddress),
            QStringLiteral("预存金额:%1元").arg(PlanMoney::shownTwoDecimals(entry.investAmount)),
            QStringLiteral("获得收益:%1元").arg(PlanMoney::shownTwoDecimals(entry.orderInterestAmount)),
            QStringLiteral("到期返还金额:%1元").arg(PlanMoney::shownTwoDecimals(entry.orderWithdrawalAmount)),
            planKind->detailPeriod.arg(entry.startTime, entry.endTime)};
}

pf::TableViewCell *EReduceInfoViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                    const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<EReduceInfoCell *>(
        tableView->dequeueReusableCellWithIdentifier(EReduceInfoCell::kIdentifier));
    if (!cell)
        cell = new EReduceInfoCell;
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
    // A row beyond m_entries gets blank lines rather than an out-of-range read.
    cell->setLines(indexPath.row < m_entries.size() ? lines(m_entries.at(indexPath.row), activityType)
                                                    : QStringList());
    return cell;
}

void EReduceInfoViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
