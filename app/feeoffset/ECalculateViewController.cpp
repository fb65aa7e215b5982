/*
 * Shows a plan's figures and takes the order for it. createMiddleView builds four 100-point rows,
 * a referrer field, an agreement checkbox, "预存", a hidden agreement overlay and a keyboard bar.
 * "预存" goes through enterEInvestmentView, which needs m_isAgreeTheDeal and no pending order. It
 * then calls one of three create methods, and each of them ends in sendOrder. sendOrder builds the
 * form from the PlanKind's order fields and posts it under kOrderTag. The reply pushes the pay
 * step with a copy of handOver, and requestDidFinish clears m_orderPending.
 */
#include "app/feeoffset/ECalculateViewController.h"

#include "app/common/ISNull.h"
#include "app/common/ReplyText.h"
#include "app/feeoffset/EInvestmentViewController.h"
#include "app/feeoffset/ERuleViewController.h"
#include "app/feeoffset/PlanDocuments.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/views/UIKeyboardCoView.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"
#include "platform/web/WebView.h"

namespace {

// Adds an image view by image name; it serves both as a divider and as the input field's
// background.
void line(pf::View *parent, const QRectF &frame, const QString &image)
{
    pf::add(parent, new pf::ImageView(frame))->setImage(pf::Image::named(image));
}

// A grey, centred label with unlimited lines, so a two-line value such as the period "…至\n…" shows
// both lines.
pf::Label *figure(pf::View *parent, const QRectF &frame, qreal size)
{
    auto *label = pf::add(parent, new pf::Label(frame),
                          {.background = pf::Color::clear(),
                           .textColor = pf::Color::gray(),
                           .font = pf::Font::systemFont(size),
                           .alignment = Qt::AlignHCenter});
    label->setNumberOfLines(0);
    return label;
}

void caption(pf::View *parent, const QRectF &frame, const QString &text)
{
    pf::add(
        parent, new pf::Label(frame, text),
        {.background = pf::Color::clear(), .font = pf::Font::systemFont(15), .alignment = Qt::AlignHCenter});
}

} // namespace

ECalculateViewController::ECalculateViewController() = default;

// The field's delegate is this controller. Clearing it stops a field that outlives the controller
// from calling back into it; if the field is already gone, nothing is done.
ECalculateViewController::~ECalculateViewController()
{
    if (m_referrerTextField)
        m_referrerTextField->setDelegate(nullptr);
}

void ECalculateViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The title comes from the PlanKind for the handed-over model; an unknown model gives an empty
    // title.
    const PlanKind *kind = PlanKind::find(PlanHandOver::text(handOver.model));
    setTitle(kind ? kind->title : QString(), true);
    auto *indicator = new pf::ActivityIndicatorView(pf::ActivityIndicatorView::Style::Gray);
    indicator->setFrame(QRectF(0, 0, 30, 30));
    indicator->setCenter(view()->bounds().center());
    indicator->setHidesWhenStopped(true);
    m_activityView = indicator;
    createMiddleView();
    // The indicator is added after the middle view, the agreement overlay and the keyboard bar, so
    // it starts above all of them.
    view()->addSubview(indicator);
}

void ECalculateViewController::createMiddleView()
{
    const PlanKind *kind = PlanKind::find(PlanHandOver::text(handOver.model));
    const QRectF screen = pf::Screen::bounds();
    const qreal w = screen.width();
    // The content is 1.1 times the screen height, so the page can scroll a little; for example, a
    // 568-point screen gives 624.8.
    auto *scroll = pf::add(view(), new pf::ScrollView(QRectF(0, PlanTexts::top(), w, screen.height() - 64)),
                           {.background = pf::Color::clear()});
    scroll->setContentSize(QSizeF(w, screen.height() * 1.1));
    m_scrollView = scroll;
    auto *middle = pf::add(scroll, new pf::View(QRectF(0, 0, w, 470)), {.background = pf::Color::clear()});
    m_middleView = middle;
    // Row dividers at 0, 100, 200 and 300. The vertical line at w / 2 splits the 200–300 row into
    // the monthly reduction and the period.
    for (int y : {0, 100, 200, 300})
        line(middle, QRectF(0, y, w, 1), QStringLiteral("line3.png"));
    line(middle, QRectF(w / 2, 200, 1, 100), QStringLiteral("line_conveninencetab@2x.png"));

    const QString invest = PlanHandOver::text(handOver.investMoney);
    m_investLabel = figure(middle, QRectF(0, 0, w, 70), 30);
    m_investLabel->setTextColor(PlanStyle::orange());
    // "元" is appended before PlanStyle styles the text with size 17, against the label's size of
    // 30.
    m_investLabel->setAttributedText(PlanStyle::amountWithSmallYuan(invest + QStringLiteral("元"), 17));
    m_profitLabel = figure(middle, QRectF(0, 100, w, 70), 25);
    // PlanMoney::shownSum derives the shown figure from both profit and the invested amount; the
    // caption under this row speaks of principal and returns.
    m_profitLabel->setAttributedText(PlanStyle::amountWithSmallYuan(
        PlanMoney::shownSum(PlanHandOver::text(handOver.profit), invest) + QStringLiteral("元"), 17));
    m_reduceLabel = figure(middle, QRectF(0, 200, w / 2, 70), 25);
    m_reduceLabel->setAttributedText(PlanStyle::amountWithSmallYuan(
        PlanHandOver::text(handOver.monthReduceMoney) + QStringLiteral("元"), 17));
    m_reduceTimeLabel = figure(middle, QRectF(w / 2, 200, w / 2, 70), 20);
    m_reduceTimeLabel->setText(QStringLiteral("%1至\n%2")
                                   .arg(PlanMoney::periodMonth(PlanHandOver::text(handOver.startTime)),
                                        PlanMoney::periodMonth(PlanHandOver::text(handOver.endTime))));
    // The figures are shown even when the kind is unknown; only the captions depend on it.
    if (kind) {
        caption(middle, QRectF(0, 70, w, 30), QStringLiteral("您需预存金额"));
        caption(middle, QRectF(0, 170, w, 30), QStringLiteral("到期返还本金和收益"));
        caption(middle, QRectF(0, 270, w / 2, 30), kind->reduceCaption);
        caption(middle, QRectF(w / 2, 270, w / 2, 30), kind->periodCaption);
    }

    auto *rules = pf::add(middle, new pf::Button(QRectF(w - 100, 300, 100, 40)),
                          {.textColor = PlanStyle::orange(), .font = pf::Font::systemFont(14)});
    rules->setTitle(QStringLiteral(">>规则说明"));
    rules->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { enterERuleView(); });

    pf::add(middle, new pf::Label(QRectF(19, 330, 66, 40), QStringLiteral("推荐人")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::black(),
             .font = pf::Font::systemFont(17)});
    line(middle, QRectF(85, 330, 200, 40), QStringLiteral("input_bg"));
    // This controller is the field's delegate, so editing drives the scroll shift in the text
    // field callbacks.
    m_referrerTextField = pf::add(middle, new pf::TextField(QRectF(90, 330, 190, 40)),
                                  {.background = pf::Color::clear(),
                                   .font = pf::Font::systemFont(14),
                                   .placeholder = QStringLiteral("(可选)邀请人手机号或OA账号")});
    m_referrerTextField->setClearButtonMode(pf::TextField::ClearButtonMode::WhileEditing);
    m_referrerTextField->setReturnKeyType(pf::ReturnKeyType::Done);
    m_referrerTextField->setDelegate(this);

    // The selected image shows the agreement state; isAgreeTheDealPressed keeps it equal to
    // m_isAgreeTheDeal.
    auto *box = pf::add(middle, new pf::Button(QRectF(19, 381, 17, 17)));
    box->setImage(pf::Image::named(QStringLiteral("IOS选择协议1@2x.png")));
    box->setImage(pf::Image::named(QStringLiteral("IOS选择协议2@2x.png")), pf::Button::Selected);
    box->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { isAgreeTheDealPressed(); });
    m_checkBox = box;
    pf::add(middle, new pf::Label(QRectF(40, 375, 33, 30), QStringLiteral("同意")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::gray(),
             .font = pf::Font::systemFont(15),
             .alignment = Qt::AlignRight});
    auto *deal =
        pf::add(middle, new pf::Button(QRectF(75, 375, w - 140, 30)),
                {.textColor = pf::Color::hex(QStringLiteral("00b9f6")), .font = pf::Font::systemFont(15)});
    deal->setTitle(QStringLiteral("《保本保收益冲抵协议》"));
    deal->setTitleColor(pf::Color::lightGray(), pf::Button::Highlighted);
    deal->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { showTheDealText(); });

    auto *putInto =
        pf::add(middle, new pf::Button(QRectF(10, 415, w - 20, 40)), {.textColor = pf::Color::whiteColor()});
    putInto->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
    putInto->setTitle(QStringLiteral("预存"));
    putInto->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { enterEInvestmentView(); });
    m_putintoButton = putInto;

    // The agreement, over the whole screen; the page is asked for now.
    const qreal h = screen.height();
    auto *overlay = pf::add(view(), new pf::View(QRectF(0, 0, w, h)),
                            {.background = pf::Color::rgb255(0, 0, 0, 0.6f), .hidden = true});
    // A tap on the dimmed overlay hides it, just as "我已阅读" does.
    UIViewIPhone5View::addTapAction(overlay, [this] { makeTheHeadViewHidde(); });
    auto *web = pf::add(overlay, new pf::WebView(QRectF(0, 20, w, h - 100)));
    web->setScalesPageToFit(true);
    // The agreement page depends on the plan's rateID.
    web->loadUrl(QUrl(PlanDocuments::agreementPage(PlanHandOver::text(handOver.rateID))));
    auto *read = pf::add(overlay, new pf::Button(QRectF(10, h - 70, w - 20, 40)),
                         {.textColor = pf::Color::whiteColor()});
    read->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
    read->setTitle(QStringLiteral("我已阅读"));
    read->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { makeTheHeadViewHidde(); });
    m_dealView = overlay;

    // "完成" above the keyboard, travelling with it.
    auto *bar = pf::add(view(), new UIKeyboardCoView(QRectF(0, h, w, 38)), {.hidden = true});
    auto *toolbar = pf::add(bar, new pf::Toolbar(QRectF(0, 0, w, 38)));
    toolbar->setBarStyle(pf::BarStyle::BlackTranslucent);
    // The flexible space pushes "完成" to the right edge.
    toolbar->setItems({pf::BarButtonItem::flexibleSpace(),
                       pf::BarButtonItem::titled(QStringLiteral("完成"), pf::BarButtonItem::Style::Done,
                                                 [this] { resignKeyboard(); })});
}

void ECalculateViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}

void ECalculateViewController::enterERuleView()
{
    auto rules = std::make_unique<ERuleViewController>();
    rules->model = PlanHandOver::text(handOver.model);
    pushIfNavigated(std::move(rules));
}

// The overlay is brought to the front before toggling, so when it shows it covers the scroll view
// and the indicator.
void ECalculateViewController::showTheDealText()
{
    if (!m_dealView)
        return;
    view()->bringSubviewToFront(m_dealView);
    m_dealView->setHidden(!m_dealView->isHidden());
}

// A tap on the checkbox also closes the agreement overlay if it is open, then flips the agreement
// state.
void ECalculateViewController::isAgreeTheDealPressed()
{
    makeTheHeadViewHidde();
    m_isAgreeTheDeal = !m_isAgreeTheDeal;
    if (m_checkBox)
        m_checkBox->setSelected(m_isAgreeTheDeal);
}

void ECalculateViewController::makeTheHeadViewHidde()
{
    if (m_dealView)
        m_dealView->setHidden(true);
}

void ECalculateViewController::enterEInvestmentView()
{
    // Without agreement, only the alert shows and no order is sent.
    if (!m_isAgreeTheDeal) {
        auto *alert =
            new pf::AlertView(QStringLiteral("温馨提示"), kAgreementAlert, nullptr, QStringLiteral("确定"));
        alert->show();
        return;
    }
    // One order at a time: a second tap while the first is out would make a second order.
    if (m_orderPending)
        return;
    const QString model = PlanHandOver::text(handOver.model);
    // Chooses the create method by model; a model matching none of the three kinds sends nothing.
    if (model == PlanKind::kPropertyActivity)
        createEReducePropertyActivityOrder();
    else if (model == PlanKind::kPropertyFees)
        createPropertyFeesOrder();
    else if (model == PlanKind::kParkingFees)
        createPrestoreParkingFee();
}

// The three create methods all send the same way. What differs per kind lies in its orderFields
// and orderPath.
void ECalculateViewController::createEReducePropertyActivityOrder()
{
    sendOrder();
}

void ECalculateViewController::createPropertyFeesOrder()
{
    sendOrder();
}

void ECalculateViewController::createPrestoreParkingFee()
{
    sendOrder();
}

void ECalculateViewController::sendOrder()
{
    const PlanKind *kind = PlanKind::find(PlanHandOver::text(handOver.model));
    // An unknown kind sends nothing and leaves m_orderPending false.
    if (!kind)
        return;
    BaseHttpClient::Params form;
    // Each field takes its value in one of four ways. A referrer field takes the typed text, or ""
    // if the field is gone. A field with no member pointer takes its fixed value. Otherwise the
    // handOver member it points to is used, and the field is left out when that member is unset.
    // For example, an unset handOver.profit means its key is absent from the form.
    for (const PlanKind::OrderField &field : kind->orderFields) {
        if (field.referrer) {
            form.insert(field.name, m_referrerTextField ? m_referrerTextField->text() : QStringLiteral(""));
        } else if (!field.value) {
            form.insert(field.name, field.fixed);
        } else if (const PlanHandOver::Text &value = handOver.*field.value) {
            form.insert(field.name, *value);
        }
    }
    if (m_activityView) {
        view()->bringSubviewToFront(m_activityView);
        m_activityView->startAnimating();
    }
    // Set before the request goes out, so a second tap during the request is ignored by
    // enterEInvestmentView.
    m_orderPending = true;
    addRequestOperation(signRequestURL(kind->orderPath), form, kOrderTag, Post);
}

void ECalculateViewController::requestDidFinish(int tag, RequestOutcome)
{
    // Only the order request clears the pending flag. It is cleared on every outcome, so "预存"
    // works again after a failure too.
    if (tag != kOrderTag)
        return;
    m_orderPending = false;
    if (m_activityView)
        m_activityView->stopAnimating();
}

void ECalculateViewController::reponseDatas(const QJsonObject &data, int tag)
{
    // The indicator stops for any tag, before the tag is checked.
    if (m_activityView)
        m_activityView->stopAnimating();
    if (tag != kOrderTag)
        return;
    // An empty reply only shows the network-trouble toast; the pay step is not opened.
    if (data.isEmpty()) {
        PlanTexts::toast(PlanTexts::kNetworkTrouble, 1);
        return;
    }
    const auto text = [&data](const char *key) {
        return ReplyText::optional(data.value(QLatin1String(key)));
    };
    m_url = text("url");
    m_orderSn = text("SN");
    // The pay step gets a copy of handOver, so this screen's own data is unchanged. The address
    // joins community, building and room with no separator: "A" + "B2" + "101" gives "AB2101".
    PlanHandOver next = handOver;
    next.address = PlanHandOver::text(handOver.communityName) + PlanHandOver::text(handOver.bulidName) +
                   PlanHandOver::text(handOver.roomName);
    // The period is taken as the label shows it, including its line break.
    next.reduceTime = m_reduceTimeLabel ? m_reduceTimeLabel->text() : QString();
    next.url = m_url;
    next.orderSn = m_orderSn;
    next.carType_id = std::nullopt;
    auto payStep = std::make_unique<EInvestmentViewController>();
    payStep->handOver = next;
    pushIfNavigated(std::move(payStep));
}

// Over 0.3 s the content moves up 230 points, so the field at y 330 sits higher on screen, and
// scrolling is locked while editing. The scroll view is captured through a QPointer, so the
// animation does nothing if it is gone.
bool ECalculateViewController::textFieldShouldBeginEditing(pf::TextField *)
{
    QPointer<pf::ScrollView> scroll = m_scrollView;
    pf::Animation::animate(0.3, [scroll] {
        if (scroll) {
            scroll->setContentOffset(QPointF(0, 230));
            scroll->setScrollEnabled(false);
        }
    });
    return true;
}

// Undoes the shift from textFieldShouldBeginEditing and unlocks scrolling.
void ECalculateViewController::textFieldDidEndEditing(pf::TextField *)
{
    QPointer<pf::ScrollView> scroll = m_scrollView;
    pf::Animation::animate(0.3, [scroll] {
        if (scroll) {
            scroll->setContentOffset(QPointF(0, 0));
            scroll->setScrollEnabled(true);
        }
    });
}

bool ECalculateViewController::textFieldShouldReturn(pf::TextField *textField)
{
    // Resigning ends editing, and the base of the screen returns through textFieldDidEndEditing.
    textField->resignFirstResponder();
    return true;
}

// Called by the "完成" button on the keyboard bar.
void ECalculateViewController::resignKeyboard()
{
    if (m_referrerTextField)
        m_referrerTextField->resignFirstResponder();
}
