/*
 * Runs the shared body of the offset-detail screens, which subclasses set up with a Kind and their
 * own entry storage and cells. On load, the screen resets its entries and title, then requests the
 * order's detail if the subclass asks. The reply's gate decides between showing, leaving, a
 * network message or the no-record notice. Shown details fill the two amount lines, hand each
 * "dataList" element to addEntry and build the table, whose rows come from entryCount and
 * entryCell.
 */
#include "app/feeoffset/OffsetCostDetailScreen.h"

#include "app/feeoffset/OffsetColumns.h"
#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

OffsetCostDetailScreen::OffsetCostDetailScreen(const Kind &kind) : m_kind(kind) {}

// Clears the table's data source and delegate, so a table that still exists keeps no pointers to
// this screen.
OffsetCostDetailScreen::~OffsetCostDetailScreen()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void OffsetCostDetailScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Entries are cleared before any request, so a reload never appends to old rows.
    loadDefaultData();
    if (asks())
        requestDetail();
}

void OffsetCostDetailScreen::loadDefaultData()
{
    clearEntries();
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(QStringLiteral("冲抵明细"), true);
    // Only kinds that ask for it get the centred indicator, started in requestDetail and stopped
    // when the request finishes.
    if (m_kind.indicator) {
        auto *activity = new pf::ActivityIndicatorView(pf::ActivityIndicatorView::Style::Gray);
        activity->setHidesWhenStopped(true);
        activity->setCenter(pf::Screen::bounds().center());
        view()->addSubview(activity);
        m_activity = activity;
    }
}

void OffsetCostDetailScreen::requestDetail()
{
    if (m_activity)
        m_activity->startAnimating();
    // The order id is put into the kind's "%1" path, then the URL is signed and sent under
    // kDetailTag.
    addRequestOperation(signRequestURL(m_kind.path.arg(api::pathValue(orderID))), {}, kDetailTag, Get);
}

// Every reply, empty reply or failure stops the indicator.
void OffsetCostDetailScreen::requestDidFinish(int, RequestOutcome)
{
    if (m_activity)
        m_activity->stopAnimating();
}

QString OffsetCostDetailScreen::amount(const QJsonValue &value) const
{
    return m_kind.formatted ? PlanMoney::shownTwoDecimals(value) : PlanMoney::sentText(value);
}

void OffsetCostDetailScreen::reponseDatas(const QJsonObject &data, int tag)
{
    // Replies to other tags are not this screen's.
    if (tag != kDetailTag)
        return;
    const QJsonValue gate =
        data.value(m_kind.payOrNotGate ? QStringLiteral("pay_or_not") : QStringLiteral("status"));
    // A gate that is absent or neither a number nor a string counts as −1. For example,
    // "pay_or_not": "1" shows the detail, while a missing "pay_or_not" gives the network-trouble
    // toast.
    const bool present = gate.isDouble() || gate.isString();
    const int value = present ? pf::intValue(gate) : -1;
    if (m_kind.payOrNotGate) {
        if (value == 0) {
            PlanTexts::toast(QStringLiteral("错误操作"), 1);
            // Leaves after one second, so the toast can show first.
            pf::Scheduler::shared().after(1, this, [this] { back(); });
            return;
        }
        if (value != 1) {
            PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
            return;
        }
    } else if (value != 1) {
        createNoStartReduceView();
        return;
    }
    // With nested entries, an empty or missing "arrearlist" shows the no-record notice instead of
    // a table.
    const QJsonObject holder =
        m_kind.nestedEntries ? data.value(QStringLiteral("arrearlist")).toObject() : data;
    if (m_kind.nestedEntries && holder.isEmpty()) {
        createNoStartReduceView();
        return;
    }
    // The two amounts are always read from the top level, even when the entries are nested.
    m_payAmount = amount(data.value(QStringLiteral("payAmount")));
    m_discountPerMonth = amount(data.value(QStringLiteral("discountPerMonth")));
    showEntries(holder);
}

void OffsetCostDetailScreen::showEntries(const QJsonObject &holder)
{
    // A missing or non-array "dataList" adds no entries, and an empty table is still built.
    for (const QJsonValue &entry : holder.value(QStringLiteral("dataList")).toArray())
        addEntry(entry.toObject());
    createBaseView();
}

void OffsetCostDetailScreen::createBaseView()
{
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    // The 130-high header stacks the pay line (y 5), the discount line (y 45), a rule at 89, the
    // 40-high title bar at 90–130 and a rule at 129.
    auto *header = new pf::View(QRectF(0, 0, w, 130));
    const pf::ViewProps line{.background = pf::Color::clear()};
    m_payLabel = pf::add(header, new pf::Label(QRectF(10, 5, w - 20, 35)), line);
    m_discountLabel = pf::add(header, new pf::Label(QRectF(10, 45, w - 20, 35)), line);
    m_payLabel->setNumberOfLines(0);
    m_discountLabel->setNumberOfLines(0);
    // Called only after both labels exist, since it writes into them.
    showTheDetailData();
    pf::add(header, new pf::ImageView(QRectF(0, 89, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));
    auto *bar = pf::add(header, new pf::View(QRectF(0, 90, w, 40)), {.background = PlanStyle::band()});
    const QList<pf::Label *> titles =
        OffsetColumns::add(bar, int(m_kind.columns.size()), 40, m_kind.titleSize);
    // The bar gets one column per title, so titles match columns by index.
    for (int i = 0; i < titles.size(); ++i)
        titles.at(i)->setText(m_kind.columns.at(i));
    pf::add(header, new pf::ImageView(QRectF(0, 129, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));

    // The table starts at the shared top and is shorter than the screen by the kind's
    // tableHeightLess; the header scrolls with the rows.
    auto *table = new pf::TableView(QRectF(0, PlanTexts::top(), w, screen.height() - m_kind.tableHeightLess),
                                    pf::TableView::Style::Plain);
    if (m_kind.whiteTable)
        table->setBackgroundColor(pf::Color::whiteColor());
    table->setTableHeaderView(header);
    table->setRowHeight(m_kind.rowHeight);
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    m_tableView = table;
}

void OffsetCostDetailScreen::showTheDetailData()
{
    // For example, a payAmount of "1200.00" gives "您的预存金额为: 1200.00元", with that part styled by
    // orangePart at size 25.
    const QString pay = QStringLiteral("您的预存金额为: %1元").arg(m_payAmount);
    // The second line comes from the kind's template, with "%1" as the monthly offset amount.
    const QString discount = m_kind.secondLine.arg(m_discountPerMonth);
    PlanStyle::show(m_payLabel, PlanStyle::orangePart(pay, m_payAmount, 25));
    PlanStyle::show(m_discountLabel, PlanStyle::orangePart(discount, m_discountPerMonth, 25));
}

void OffsetCostDetailScreen::createNoStartReduceView(const QString &text)
{
    // Only one notice is ever added; later calls do nothing, whatever text they pass.
    if (m_noticeView)
        return;
    const qreal w = pf::Screen::bounds().width();
    m_noticeView = pf::add(view(), new pf::Label(QRectF(0, PlanTexts::top(), w, 75), text),
                           {.background = pf::Color::clear(),
                            .textColor = PlanStyle::orange(),
                            .font = pf::Font::systemFont(14),
                            .alignment = Qt::AlignHCenter});
    pf::add(view(), new pf::ImageView(QRectF(0, 120, w, 1)))
        ->setImage(pf::Image::named(QStringLiteral("line3.png")));
}

// Used by both the back button and the delayed leave after "错误操作".
void OffsetCostDetailScreen::back()
{
    popIfNavigated();
}

void OffsetCostDetailScreen::backPressed(pf::Control *)
{
    back();
}
