/*
 * Shows one complaint or repair order. Three requests run strictly in turn: the customer's
 * address, the order detail, then its progress plan, and only the plan's reply builds the page.
 * The page is a scroll view stacking the status header, the optional rating button, the
 * description panel with a thumbnail table fed by this class, and the facts block. The timeline
 * container lies on top below the header, and didPressedOpen animates it while stackBelow moves
 * the rest. Subclasses supply the title, wording, request road and rating through the pure virtual
 * hooks.
 */
#include "app/repairs/ComplaintRepairOrderDetail.h"

#include "app/common/AppStyle.h"
#include "app/common/TimeCharge.h"
#include "app/net/ApiSupport.h"
#include "app/repairs/CommentViewController.h"
#include "app/repairs/FlowView.h"
#include "app/repairs/RepairCustomer.h"
#include "app/repairs/ShowPhotoViewController.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewProps.h"

namespace {

// Height of the text set in the small app font at the given width, bounded by a 2000-high box.
qreal orderDetailTextHeight(const QString &text, qreal width)
{
    return pf::TextMeasurer::shared().measure(text, AppFont::small(), QSizeF(width, 2000)).height();
}

pf::Label *orderDetailFactLabel(pf::View *row, const QRectF &frame, const QString &text)
{
    return pf::add(row, new pf::Label(frame, text),
                   {.background = pf::Color::clear(), .font = AppFont::small()});
}

} // namespace

// The table is held by QPointer and may outlive this object; its data source and delegate point
// here, so they are cleared first.
ComplaintRepairOrderDetail::~ComplaintRepairOrderDetail()
{
    if (m_photoTableView) {
        m_photoTableView->setDataSource(nullptr);
        m_photoTableView->setDelegate(nullptr);
    }
}

void ComplaintRepairOrderDetail::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const Differences kind = differences();
    if (kind.formBackground)
        view()->setBackgroundColor(AppColor::formBackground());
    setTitle(kind.title, true);
    // Starts the request chain; nothing is built until the plan reply arrives.
    loadDefaultData();
}

void ComplaintRepairOrderDetail::loadDefaultData()
{
    // Resets the timeline state, so a reload starts closed with no plan height.
    m_flowHeight = 0;
    m_isOpen = false;
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/customer")), {}, kCustomerTag, Get);
}

void ComplaintRepairOrderDetail::requestDetail()
{
    switch (road()) {
    // Public orders are fetched by GET, with the id and request type placed in the path through
    // api::pathValue.
    case Road::Public:
        addRequestOperation(signRequestURL(QStringLiteral("/1.0/repair/%1?type=%2")
                                               .arg(api::pathValue(cId), api::pathValue(strRequestType))),
                            {}, kDetailTag, Get);
        break;
    // Personal orders are posted with the id as "repairs_id".
    case Road::Personal:
        addRequestOperation(signRequestURL(QStringLiteral("/1.0/personalRepairsInfo/getInfo")),
                            {{QStringLiteral("repairs_id"), cId}}, kDetailTag, Post);
        break;
    // Road::None asks nothing, so the chain stops and the page is never built.
    case Road::None:
        break;
    }
}

void ComplaintRepairOrderDetail::requestPlan()
{
    const QString path = road() == Road::Personal ? QStringLiteral("/1.0/personalRepairsInfo/getPlan")
                                                  : QStringLiteral("/1.0/repair/getPlan");
    // The path is chosen first, but None returns before any request.
    if (road() == Road::None)
        return;
    addRequestOperation(signRequestURL(path),
                        {{QStringLiteral("repairs_id"), cId}, {QStringLiteral("v"), QStringLiteral("2")}},
                        kPlanTag, Post);
}

void ComplaintRepairOrderDetail::reponseDatas(const QJsonObject &data, int tag)
{
    switch (tag) {
    case kCustomerTag:
        // The customer's address is kept for the facts block, then the order detail is asked for.
        m_address = RepairCustomer::address(data);
        requestDetail();
        break;
    case kDetailTag: {
        const QJsonObject info = data.value(QStringLiteral("info")).toObject();
        m_model = recordWithDataDict<ComplainDetailModel>(info);
        // Photos come from the "photos" array inside "info"; clearing first keeps a repeated reply
        // from adding them twice.
        m_photos.clear();
        for (const QJsonValue &photo : info.value(QStringLiteral("photos")).toArray())
            m_photos.append(photo.toString());
        m_rows = thumbnailRows(int(m_photos.size()));
        m_lastRow = lastRowCount(int(m_photos.size()));
        requestPlan();
        break;
    }
    case kPlanTag:
        // A missing "plan" leaves the flow empty, so the header shows no status text.
        m_flow = data.value(QStringLiteral("plan")).toArray();
        m_flowHeight = FlowView::totalHeight(m_flow);
        // Each plan reply rebuilds the whole page.
        createBaseView(cStatue, m_model);
        break;
    default:
        break;
    }
}

int ComplaintRepairOrderDetail::thumbnailRows(int photos)
{
    // Rounds up: 0 photos give 0 rows, 4 give 1, 5 give 2.
    return photos / 4 + (photos % 4 ? 1 : 0);
}

int ComplaintRepairOrderDetail::lastRowCount(int photos)
{
    // A zero remainder means a full last row, so 8 photos give 4 and 5 give 1. 0 photos also give
    // 4, which is unused because there are no rows.
    return photos % 4 ? photos % 4 : 4;
}

QString ComplaintRepairOrderDetail::timesPutOut(const QString &seconds)
{
    return TimeCharge::longlongToDate(seconds);
}

void ComplaintRepairOrderDetail::createBaseView(int, const ComplainDetailModel &model)
{
    // A page built before is removed and deleted later, so a rebuild does not stack a second
    // scroll view.
    if (m_scrollView) {
        m_scrollView->removeFromSuperview();
        m_scrollView->deleteLater();
    }
    const Differences kind = differences();
    // The scroll view starts at 64 on system version 7 or later, else at 44. Its height always
    // leaves 64 off the screen height.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    auto *scroll =
        pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
                {.background = pf::Color::clear()});
    m_scrollView = scroll;
    m_isOpen = false;

    // The header shows the "state_name" of the plan's last entry, or nothing when the plan is
    // empty.
    const QString status = m_flow.isEmpty()
                               ? QString()
                               : m_flow.last().toObject().value(QStringLiteral("state_name")).toString();
    buildHeader(scroll, status, kind.headerLine);

    // The rating button, or its empty place.
    m_btnComment = pf::add(scroll, new pf::Button(QRectF(10, 60, 300, 0)));
    // When hidden, the button stays zero high at y 60, under the header; when shown, it moves to y
    // 70 with height 40.
    if (ratingShown(model)) {
        m_btnComment->setFrame(QRectF(10, 70, 300, 40));
        m_btnComment->setTitle(QStringLiteral("评价"));
        m_btnComment->setTitleColor(pf::Color::black());
        m_btnComment->setFont(pf::Font::systemFont(15));
        m_btnComment->setBackgroundImage(pf::Image::named(QStringLiteral("btn_up")));
        m_btnComment->setBackgroundImage(pf::Image::named(QStringLiteral("btn_down")),
                                         pf::Control::Highlighted);
        m_btnComment->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedComment(); });
    }
    // This y, 70 or 60, is where the button returns when the timeline closes.
    m_commentTop = m_btnComment->frame().y();

    // The description and the thumbnails.
    m_viewPhoto = pf::add(scroll, new pf::View(QRectF(10, m_btnComment->frame().bottom() + 10, 300, 0)),
                          {.background = pf::Color::whiteColor()});
    auto *panel = pf::add(m_viewPhoto, new pf::ImageView(QRectF(0, 0, 300, 0)));
    panel->setImage(
        pf::Image::named(QStringLiteral("addressBg_2.png")).resizable(pf::EdgeInsets{10, 0, 10, 0}));
    auto *content =
        pf::add(m_viewPhoto,
                new pf::Label(QRectF(10, 10, 280, orderDetailTextHeight(model.content, 280)), model.content),
                {.background = pf::Color::whiteColor(), .font = AppFont::small()});
    content->setNumberOfLines(0);
    // The panel grows with its content. For example, a 40-high description ends at 50, two
    // thumbnail rows add a 140-high table from 60 to 200, and the panel becomes 210 high.
    qreal bottom = content->frame().bottom();
    m_photoTableView = nullptr;
    // With no photos no table is made, and m_photoTableView stays null.
    if (m_rows >= 1) {
        auto *table = new pf::TableView(QRectF(10, bottom + 10, 280, kThumbnailRowHeight * m_rows));
        // Scrolling is off because the table is given its full height of m_rows rows.
        table->setScrollEnabled(false);
        table->setSeparatorColor(pf::Color::clear());
        table->setBackgroundColor(pf::Color::clear());
        table->setDataSource(this);
        table->setDelegate(this);
        m_viewPhoto->addSubview(table);
        m_photoTableView = table;
        bottom = table->frame().bottom();
    }
    m_viewPhoto->setFrame(QRectF(10, m_viewPhoto->frame().y(), 300, bottom + 10));
    panel->setFrame(QRectF(0, 0, 300, bottom + 10));

    // The facts start 10 below the panel, and the scroll content ends 10 below the facts.
    m_viewMessage = buildFacts(m_viewPhoto->frame().bottom() + 10, kind.word, model);
    scroll->setContentSize(QSizeF(320, m_viewMessage->frame().bottom() + 10));

    // The timeline, closed, above everything else.
    m_viewFlow = pf::add(scroll, new pf::View(QRectF(0, 60, 320, 0)), {.background = pf::Color::clear()});
    // Clipping hides the timeline while its container is zero high.
    m_viewFlow->setClipsToBounds(true);
    // The FlowView is built at the plan's full height, then collapsed to 0 until didPressedOpen
    // opens it.
    m_flowView = new FlowView(QRectF(0, 10, 320, m_flowHeight), m_flow, 1);
    m_flowView->changeViewFrame(QRectF(0, 10, 320, 0));
    m_viewFlow->addSubview(m_flowView);
}

void ComplaintRepairOrderDetail::buildHeader(pf::View *parent, const QString &status, bool line)
{
    auto *header =
        pf::add(parent, new pf::View(QRectF(0, 0, 320, 60)), {.background = pf::Color::whiteColor()});
    pf::add(header, new pf::Label(QRectF(20, 20, 80, 20), QStringLiteral("处理状态 ：")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
    m_status = pf::add(header, new pf::Label(QRectF(100, 20, 80, 20), status),
                       {.background = pf::Color::clear(),
                        .textColor = pf::Color::orangeColor(),
                        .font = pf::Font::systemFont(15)});
    m_btnOpen = pf::add(header, new pf::Button(QRectF(200, 15, 100, 30)));
    m_btnOpen->setBackgroundImage(pf::Image::named(QStringLiteral("cancel_btn.png")));
    m_btnOpen->setBackgroundImage(pf::Image::named(QStringLiteral("cancel_btn_act.png")),
                                  pf::Control::Highlighted);
    m_btnOpen->setImage(pf::Image::named(QStringLiteral("btn_arrow_down.png")));
    m_btnOpen->setTitle(QStringLiteral("查看进度"));
    m_btnOpen->setTitleColor(pf::Color::black());
    m_btnOpen->setFont(AppFont::small());
    m_btnOpen->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedOpen(); });
    // The optional line is a 1-high bordered view at y 59, the header's last row.
    if (line) {
        auto *rule = pf::add(header, new pf::View(QRectF(0, 59, 320, 1)), {.background = pf::Color::clear()});
        rule->setBorderColor(AppColor::listBorder());
        rule->setBorderWidth(1);
    }
}

pf::View *ComplaintRepairOrderDetail::buildFacts(qreal y, const QString &word,
                                                 const ComplainDetailModel &model)
{
    auto *facts =
        pf::add(m_scrollView.data(), new pf::View(QRectF(10, y, 300, 0)), {.background = pf::Color::clear()});
    // rowTop is the running bottom of the rows. Each row adds its height to it, and the block's
    // frame takes the total at the end.
    qreal rowTop = 0;
    auto row = [&](const QString &image, qreal height) {
        auto *background = pf::add(facts, new pf::ImageView(QRectF(0, rowTop, 300, height)));
        background->setImage(pf::Image::named(image));
        rowTop += height;
        return background;
    };
    auto line = [&](const QString &image, const QString &text) {
        orderDetailFactLabel(row(image, 40), QRectF(10, 10, 280, 20), text);
    };
    auto wrapped = [&](const QString &title, const QString &value) {
        // Values are measured at their label's 220 width. A zero height, as for empty text, is
        // raised to 20, and the row adds 10 above and below.
        qreal height = orderDetailTextHeight(value, 220);
        if (height <= 0)
            height = 20;
        pf::View *background = row(QStringLiteral("cell_bank.png"), height + 20);
        orderDetailFactLabel(background, QRectF(10, 10, 75, 20), title);
        orderDetailFactLabel(background, QRectF(80, 10, 220, height), value)->setNumberOfLines(0);
    };
    line(QStringLiteral("cell_top.png"), word + QStringLiteral("日期 ：") + timesPutOut(model.create_time));
    // The type comes from categoryName, set by the opener, not from the order model.
    line(QStringLiteral("cell_bank.png"), word + QStringLiteral("类型 ：") + categoryName);
    line(QStringLiteral("cell_bank.png"), word + QStringLiteral("单 ：") + model.oid);
    wrapped(word + QStringLiteral("小区 ："), model.userAddress);
    wrapped(word + QStringLiteral("地址 ："), m_address);
    line(QStringLiteral("cell_bank.png"), word + QStringLiteral("人 ：") + model.customer_name);
    line(QStringLiteral("cell_bottom.png"), QStringLiteral("联系手机 ：") + model.customer_tel);
    // For example, five 40-high lines and two wrapped rows with 20-high text give a block 280
    // high.
    facts->setFrame(QRectF(10, y, 300, rowTop));
    return facts;
}

void ComplaintRepairOrderDetail::stackBelow(qreal commentY)
{
    // Moves the three panels without resizing them, keeping a gap of 10 between each.
    QRectF comment = m_btnComment->frame();
    comment.moveTop(commentY);
    m_btnComment->setFrame(comment);
    QRectF photo = m_viewPhoto->frame();
    photo.moveTop(comment.bottom() + 10);
    m_viewPhoto->setFrame(photo);
    QRectF facts = m_viewMessage->frame();
    facts.moveTop(photo.bottom() + 10);
    m_viewMessage->setFrame(facts);
}

void ComplaintRepairOrderDetail::didPressedOpen()
{
    if (!m_scrollView)
        return;
    // m_isOpen changes only in the completion, so it keeps the old state while the animation runs.
    const bool opening = !m_isOpen;
    m_btnOpen->setImage(pf::Image::named(opening ? QStringLiteral("btn_arrow_up.png")
                                                 : QStringLiteral("btn_arrow_down.png")));
    // When opening, the timeline gets the plan's height; when closing, zero.
    const qreal height = opening ? m_flowHeight : 0;
    // Closed, the rating button goes back to where it was built (70, or 60 when it is not shown).
    const qreal commentY = opening ? m_flowHeight + 80 : m_commentTop;
    // The completion may run after this controller is gone, so it holds a QPointer and checks it
    // first.
    QPointer<ComplaintRepairOrderDetail> self(this);
    pf::Animation::animate(
        kSlide,
        [this, opening, height, commentY] {
            // The container ends at 60 + height + 20, which equals commentY when opening; a
            // 300-high plan puts the button at 380.
            m_viewFlow->setFrame(QRectF(0, 60, 320, opening ? height + 20 : 0));
            m_flowView->changeViewFrame(QRectF(0, 0, 320, height));
            stackBelow(commentY);
        },
        [self, opening](bool) {
            if (!self || !self->m_scrollView)
                return;
            self->m_isOpen = opening;
            // The scroll length is set after the move, from the facts block's new bottom.
            self->m_scrollView->setContentSize(QSizeF(320, self->m_viewMessage->frame().bottom() + 10));
        });
}

void ComplaintRepairOrderDetail::didPressedComment()
{
    const QString type = ratingType();
    // An empty rating type opens no rating screen.
    if (type.isEmpty())
        return;
    auto rating = std::make_unique<CommentViewController>();
    // The rating screen gets the order id and the subclass's rating type.
    rating->strComplain_id = cId;
    rating->strType = type;
    pushIfNavigated(std::move(rating), true);
}

void ComplaintRepairOrderDetail::openIndex(const QString &address)
{
    auto viewer = std::make_unique<ShowPhotoViewController>();
    viewer->setStrImage(address);
    // The photo opens with deleting turned off.
    viewer->setIsCanDelete(false);
    pushIfNavigated(std::move(viewer), true);
}

void ComplaintRepairOrderDetail::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

pf::TableViewCell *ComplaintRepairOrderDetail::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                     const pf::IndexPath &indexPath)
{
    // Reuses a PicCell when the table has one, otherwise makes a new PicCell.
    auto *cell = dynamic_cast<PicCell *>(tableView->dequeueReusableCellWithIdentifier(PicCell::kIdentifier));
    if (!cell)
        cell = new PicCell;
    const int row = indexPath.row;
    // A row outside the known rows comes back as an unfilled cell.
    if (row < 0 || row >= m_rows)
        return cell;
    const bool last = row == m_rows - 1;
    // The last row holds m_lastRow photos, every other row four; with 9 photos, row 2 shows one
    // photo, at index 8.
    const int count = last ? m_lastRow : 4;
    for (int slot = 0; slot < count; ++slot) {
        // QStringList::value gives an empty string for an index past the end.
        const QString address = m_photos.value(row * 4 + slot);
        auto *thumbnail = new NetImageView;
        thumbnail->setImageURL(QUrl(address));
        cell->setImageView(slot, thumbnail);
        cell->setStrImage(slot, address);
    }
    cell->setIsLast(last);
    // With this class as the cell's delegate, taps on a thumbnail come back through openIndex.
    cell->setDelegate(this);
    cell->setILastNum(count);
    return cell;
}
