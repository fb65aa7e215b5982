/*
 * The base controller of the door-access detail screens builds a fixed header over a table of
 * history rows, and subclasses fill in the parts that differ. viewDidLoad creates the table and
 * the header. Only when the record is non-empty does it then call the subclass's prepareLayout,
 * install the header and start loadData. The subclass's requestHistory supplies the rows, and
 * historyState gives each row its text. A subclass may call shortenHeader from prepareLayout to
 * drop the button area. applyAgain resends the record's application and leaves the screen once a
 * reply arrives.
 */
#include "app/door/AccessHistoryController.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/TimeCharge.h"
#include "app/door/AccessRecord.h"
#include "app/door/AuthDescribeCell.h"
#include "app/net/LMEntranceAPI.h"
#include "app/shell/Hud.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"
#include "platform/http/HttpError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

namespace {

constexpr qreal kRow = 26;
// 8 points of margin, six rows of 26 and 8 more give 172, so the whole header starts at 172 + 70 +
// 30 = 272 points.
constexpr qreal kInfoHeight = 8 + 6 * kRow + 8;

pf::Label *infoRow(pf::View *header, int index, const QString &caption)
{
    // Rows stack from 8 points down, so index 3 sits at y = 8 + 3 * 26 = 86.
    const qreal y = 8 + index * kRow;
    pf::add(header, new pf::Label(QRectF(15, y, 80, kRow), caption),
            {.textColor = pf::Color::gray(), .font = pf::Font::systemFont(14)});
    // Only the value label is returned for the caller to keep; the caption label is added and
    // never touched again.
    return pf::add(header, new pf::Label(QRectF(95, y, 210, kRow)), {.font = pf::Font::systemFont(14)});
}

} // namespace

AccessHistoryController::AccessHistoryController(const QJsonObject &record, const QString &title)
    : m_accessDict(record), m_title(title)
{}

AccessHistoryController::~AccessHistoryController()
{
    // m_tv is a QPointer, so it is null if the table has already gone; otherwise the table is left
    // with no pointer back to this controller.
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
}

void AccessHistoryController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(m_title, true);
    // The table starts below the bar: at y 64 from system version 7, else at 44, and is 480 - top
    // high (416 at 64).
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_tv = pf::add(view(), new pf::TableView(QRectF(0, top, 320, 480 - top)),
                   {.background = pf::Color::whiteColor()});
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_tv, false, true);
    if (pf::Screen::systemVersionNumber() >= 7.0f)
        m_tv->setSeparatorInset({});
    m_tv->setTableFooterView(new pf::View);
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    buildHeader();
    // loadData appends to this array, so it is emptied before the first load.
    m_historyArray = QJsonArray();
    // An empty record gets no header, no request and a table of zero rows.
    if (!m_accessDict.isEmpty()) {
        prepareLayout();
        m_tv->setTableHeaderView(m_headerView);
        loadData();
    }
}

void AccessHistoryController::buildHeader()
{
    m_headerView = new pf::View(QRectF(0, 0, 320, kInfoHeight + kBottomHeight + 30));
    m_headerView->setBackgroundColor(AppColor::baseBackground());
    m_authedManLbl = infoRow(m_headerView, 0, QStringLiteral("授权人"));
    m_communityLbl = infoRow(m_headerView, 1, QStringLiteral("小区"));
    m_stateLbl = infoRow(m_headerView, 2, QStringLiteral("状态"));
    m_dateLbl = infoRow(m_headerView, 3, QStringLiteral("时长"));
    m_timeLbl = infoRow(m_headerView, 4, QStringLiteral("时间"));
    m_memoLbl = infoRow(m_headerView, 5, QStringLiteral("留言"));
    // The button area sits right under the six rows and clips its content, so once shortenHeader
    // makes it 0 high the button is no longer drawn.
    m_bottomView = pf::add(m_headerView.data(), new pf::View(QRectF(0, kInfoHeight, 320, kBottomHeight)));
    m_bottomView->setClipsToBounds(true);
    m_authBtn = pf::add(m_bottomView.data(), new pf::Button(QRectF(20, 12, 280, 45)),
                        {.textColor = pf::Color::whiteColor()});
    m_authBtn->setBackgroundImage(pf::Image::named(QStringLiteral("login_btn_lgn.png")));
    // A tap goes to the virtual authTypeClicked, so each screen decides what its button does.
    m_authBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { authTypeClicked(); });
    m_tvTitle =
        pf::add(m_headerView.data(),
                new pf::Label(QRectF(15, kInfoHeight + kBottomHeight, 290, 30), QStringLiteral("授权记录")),
                {.textColor = pf::Color::gray(), .font = pf::Font::systemFont(13)});
}

void AccessHistoryController::shortenHeader()
{
    pf::log("header height:%f", double(m_headerView->frame().height()));
    // Each call takes another 70 points, so it is meant to run once: the title moves from y 242 to
    // 172 and the header from 272 to 202 high.
    m_tvTitle->setFrame(m_tvTitle->frame().translated(0, -kBottomHeight));
    QRectF bottom = m_bottomView->frame();
    bottom.setHeight(bottom.height() - kBottomHeight);
    m_bottomView->setFrame(bottom);
    QRectF header = m_headerView->frame();
    header.setHeight(header.height() - kBottomHeight);
    m_headerView->setFrame(header);
    pf::log("header height2:%f", double(m_headerView->frame().height()));
}

void AccessHistoryController::loadData()
{
    hud::showLoading(kLoading);
    requestHistory(
        [this](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            // An empty reply adds nothing and shows no error; the table is still reloaded. The
            // entries of "list" are appended in their order.
            if (!ISNull::isNilOfSender(reply)) {
                for (const QJsonValue &entry : reply.value(QLatin1String("list")).toArray())
                    m_historyArray.append(entry);
            }
            m_tv->reloadData();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}

int AccessHistoryController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_historyArray.size());
}

pf::TableViewCell *AccessHistoryController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                  const pf::IndexPath &indexPath)
{
    auto *cell = dynamic_cast<AuthDescribeCell *>(
        tableView->dequeueReusableCellWithIdentifier(AuthDescribeCell::kIdentifier));
    // A new cell is made when none of this type can be reused.
    if (!cell)
        cell = new AuthDescribeCell;
    // Rows past the array are returned without being filled.
    if (indexPath.row < m_historyArray.size()) {
        const QJsonObject entry = m_historyArray.at(indexPath.row).toObject();
        // "modifiedtime" is read as text and formatted for the date label.
        cell->dateLbl()->setText(TimeCharge::longlongToDateTime(AccessRecord::text(entry, "modifiedtime")));
        const QString state = historyState(entry);
        if (!state.isNull())
            cell->stateLbl()->setText(state);
    }
    return cell;
}

qreal AccessHistoryController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    // Every history row has the same height, 40 points.
    return AuthDescribeCell::kHeight;
}

void AccessHistoryController::backClicked()
{
    popIfNavigated(true);
}

void AccessHistoryController::backPressed(pf::Control *)
{
    backClicked();
}

void AccessHistoryController::applyAgain(std::function<void()> done)
{
    if (m_accessDict.isEmpty())
        return;
    // The addressee is the trimmed "cid". An empty value or "0" (for example " 0 ") falls back to
    // "fromid".
    QString addressee = AccessRecord::trimmed(m_accessDict, "cid");
    if (addressee.isEmpty() || addressee == QLatin1String("0"))
        addressee = AccessRecord::trimmed(m_accessDict, "fromid");
    // With neither id present, nothing is sent and no HUD is shown.
    if (addressee.isEmpty())
        return;
    hud::showLoading(kProcessing);
    LMEntranceAPI::applyWithCID(
        addressee, AccessRecord::text(m_accessDict, "memo"), this,
        [this, done = std::move(done)](const QString &, const QJsonObject &reply) {
            // answered ends the HUD; an empty reply shows the network error and the screen stays
            // open.
            if (!AccessRecord::answered(reply))
                return;
            // done runs before the pop, so the delegate hears of the change while this screen is
            // still on the stack.
            if (done)
                done();
            popIfNavigated(true);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 2.0); });
}

pf::TableView *AccessHistoryController::tv() const
{
    // Null before viewDidLoad and after the table is destroyed.
    return m_tv;
}
