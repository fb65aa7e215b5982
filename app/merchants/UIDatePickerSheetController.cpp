/*
 * A bottom sheet with a date wheel and three buttons, 选择, 清空 and 取消, shown over a host controller
 * above a dimming curtain. showInViewController places the sheet just below the host's bottom
 * edge, adds the curtain and sheet to the host's view, and animates both into place. Each button
 * tells the delegate its outcome (a date, no date, or a cancel) and then dismisses the sheet.
 * m_dismissals counts shows and dismissals, so only the latest dismissal removes the views when
 * its animation ends. The setters call view() first so the picker exists before they use it.
 */
#include "app/merchants/UIDatePickerSheetController.h"

#include "app/views/UIButtonStrechableBgImage.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"

UIDatePickerSheetController::UIDatePickerSheetController() = default;

UIDatePickerSheetController::~UIDatePickerSheetController()
{
    // The curtain lives in the host's view; it goes with the sheet.
    if (m_curtainView)
        m_curtainView->deleteLater();
    if (isShown())
        view()->removeFromSuperview();
}

void UIDatePickerSheetController::setDelegate(UIDatePickerSheetDelegate *delegate, pf::ViewController *host)
{
    m_delegate = delegate;
    m_host = host;
}

void UIDatePickerSheetController::viewDidLoad()
{
    pf::ViewController::viewDidLoad();
    pf::View *sheet = view();
    sheet->setBackgroundColor(pf::Color::clear());
    // The curtain is as tall as the screen and fully transparent until shown; it is not added to
    // the sheet.
    m_curtainView = new pf::View(QRectF(0, 0, 320, pf::Screen::bounds().height()));
    m_curtainView->setBackgroundColor(pf::Color::black());
    m_curtainView->setAlpha(0);

    m_datePicker = new pf::DatePicker(QRectF(0, 0, 320, kWheelHeight));
    m_datePicker->setBackgroundColor(pf::Color::whiteColor());
    sheet->addSubview(m_datePicker);
    m_toolbar = new pf::Toolbar(QRectF(0, kWheelHeight, 320, kToolbarHeight));
    sheet->addSubview(m_toolbar);
    const auto button = [this](qreal x, const QString &title, void (UIDatePickerSheetController::*action)()) {
        auto *made = new pf::Button(QRectF(x, 7, 80, 30));
        UIButtonStrechableBgImage::bgStrechableNormalImageNameHighlited(
            made, QStringLiteral("btnTimeChooseNormal.png"), QStringLiteral("btnTimeChooseHighlighted.png"),
            title, 10, 10);
        made->setTitleColor(pf::Color::whiteColor());
        // Each button calls its handler through the member pointer passed in.
        made->addTarget(pf::Control::TouchUpInside, [this, action](pf::Control *) { (this->*action)(); });
        m_toolbar->addSubview(made);
        return made;
    };
    m_selectBtn = button(12, QStringLiteral("选择"), &UIDatePickerSheetController::selectButtonHandler);
    m_clearBtn = button(120, QStringLiteral("清空"), &UIDatePickerSheetController::clearButtonHandler);
    m_cancelBtn = button(228, QStringLiteral("取消"), &UIDatePickerSheetController::cancelButtonHandler);
    // The sheet is as tall as the wheel plus the toolbar, and stays hidden until first shown.
    sheet->setFrame(QRectF(0, 0, 320, kWheelHeight + kToolbarHeight));
    sheet->setHidden(true);
    // dateMode 1 switches the wheel to date and time in ten-minute steps.
    if (dateMode == 1)
        setDateTimeMode();
}

void UIDatePickerSheetController::setDateTimeMode()
{
    // Loads the view if needed, so m_datePicker exists before it is used.
    view();
    m_datePicker->setMode(pf::DatePicker::Mode::DateAndTime);
    m_datePicker->setMinuteInterval(10);
}

void UIDatePickerSheetController::setMiniumDate(const QDateTime &date)
{
    view();
    m_datePicker->setMinimumDate(date);
}

void UIDatePickerSheetController::setDate(const std::optional<QDateTime> &date, bool animated)
{
    view();
    // With no date given, the wheel shows the current time.
    m_datePicker->setDate(date ? *date : pf::Date::now().toDateTime(), animated);
}

bool UIDatePickerSheetController::isShown() const
{
    // Returns false for a sheet whose view has not loaded, without loading it.
    return isViewLoaded() && const_cast<UIDatePickerSheetController *>(this)->view()->superview() != nullptr;
}

// Just below the host's bottom edge, the curtain clear.
void UIDatePickerSheetController::hide()
{
    if (!m_host)
        return;
    // The sheet needs the host's size, so nothing moves without a host.
    const QSizeF host = m_host->view()->frame().size();
    view()->setFrame(QRectF(0, host.height(), host.width(), kWheelHeight + kToolbarHeight));
    m_curtainView->setAlpha(0);
}

// Portrait only: the app turns to no other orientation.
void UIDatePickerSheetController::paint()
{
    if (!m_host)
        return;
    const QSizeF host = m_host->view()->frame().size();
    // Until the sheet is shown, paint only widens the wheel; layout and the curtain's size wait
    // for the sheet to be in the host's view.
    if (isShown())
        m_curtainView->setFrame(QRectF(m_curtainView->frame().topLeft(), host));
    m_datePicker->setFrame(QRectF(m_datePicker->frame().topLeft(), QSizeF(host.width(), kWheelHeight)));
    if (!isShown())
        return;
    m_datePicker->setFrame(QRectF(0, 0, host.width(), kWheelHeight));
    m_toolbar->setFrame(QRectF(0, kWheelHeight, host.width(), kToolbarHeight));
    view()->setFrame(QRectF(0, host.height() - kWheelHeight - kToolbarHeight, host.width(),
                            kWheelHeight + kToolbarHeight));
}

void UIDatePickerSheetController::showInViewController(pf::ViewController *host, bool animated)
{
    if (!host)
        return;
    m_host = host;
    view();
    // Any pending dismissal's completion then sees a different count and leaves the views in
    // place.
    ++m_dismissals; // a dismissal still under way no longer takes the sheet away
    // Called before the sheet is added to the host, so hide parks it below the bottom edge. This
    // first paint only widens the wheel; the paint inside the animation then sees the sheet shown
    // and slides it up.
    hide();
    paint();
    view()->setHidden(false);
    host->view()->addSubview(m_curtainView);
    host->view()->addSubview(view());
    // When not animated, the duration is 0.
    pf::Animation::animate(animated ? kSlide : 0, [this] {
        m_curtainView->setAlpha(kCurtainAlpha);
        paint();
    });
}

void UIDatePickerSheetController::dismissAnimated(bool)
{
    if (!isViewLoaded())
        return;
    // The completion removes the views only if this is still the latest show or dismissal. self
    // guards against a controller destroyed during the animation.
    const int dismissal = ++m_dismissals;
    QPointer<UIDatePickerSheetController> self(this);
    pf::Animation::animate(
        kSlide, [this] { hide(); },
        [self, dismissal](bool) {
            if (!self || dismissal != self->m_dismissals)
                return;
            if (self->m_curtainView)
                self->m_curtainView->removeFromSuperview();
            self->view()->removeFromSuperview();
        });
}

void UIDatePickerSheetController::selectButtonHandler()
{
    if (m_delegate)
        m_delegate->datePickerSheetDidFinishWithDate(this, m_datePicker->date());
    dismissAnimated(true);
}

void UIDatePickerSheetController::clearButtonHandler()
{
    // The delegate gets no date, which clears the choice.
    if (m_delegate)
        m_delegate->datePickerSheetDidFinishWithDate(this, std::nullopt);
    dismissAnimated(true);
}

void UIDatePickerSheetController::cancelButtonHandler()
{
    if (m_delegate)
        m_delegate->datePickerSheetDidCancel(this);
    dismissAnimated(true);
}
