// A sheet that slides up from the bottom of a screen over a dark curtain: a date wheel (date and time in
// 10-minute steps with `dateMode` 1) with a bar of "选择", "清空" and "取消" under it, ending at the
// host's bottom edge. "选择" hands the delegate the wheel's date, "清空" no date, "取消" only cancels;
// each then slides the sheet down and takes the curtain and the sheet off the host. Showing it again
// re-lays it out, so one curtain and one sheet are ever on screen. Its animations run on the scheduler.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"

#include <QDateTime>
#include <QPointer>
#include <optional>

class UIDatePickerSheetController;

class UIDatePickerSheetDelegate {
public:
    virtual ~UIDatePickerSheetDelegate() = default;
    virtual void datePickerSheetDidFinishWithDate(UIDatePickerSheetController *sheet,
                                                  const std::optional<QDateTime> &date) = 0;
    virtual void datePickerSheetDidCancel(UIDatePickerSheetController *sheet) = 0;
};

class UIDatePickerSheetController : public pf::ViewController {
    Q_OBJECT
public:
    static constexpr qreal kWheelHeight = 216;
    static constexpr qreal kLandscapeWheelHeight = 162;
    static constexpr qreal kToolbarHeight = 44;
    static constexpr qreal kCurtainAlpha = 0.6;
    static constexpr double kSlide = 0.3;

    UIDatePickerSheetController();
    ~UIDatePickerSheetController() override;

    // The delegate, not owned; a screen, whose view hosts the sheet.
    void setDelegate(UIDatePickerSheetDelegate *delegate, pf::ViewController *host);
    int tag = 0;
    int dateMode = 0;

    void viewDidLoad() override;
    void showInViewController(pf::ViewController *host, bool animated);
    void dismissAnimated(bool animated);
    // A copy of `date`, or now when none is given.
    void setDate(const std::optional<QDateTime> &date, bool animated);
    void setDateTimeMode();
    void setMiniumDate(const QDateTime &date);
    // Whether the sheet is on screen.
    bool isShown() const;

    void selectButtonHandler();
    void clearButtonHandler();
    void cancelButtonHandler();

    pf::DatePicker *datePicker() const { return m_datePicker; }
    pf::Toolbar *toolbar() const { return m_toolbar; }

private:
    void hide();
    void paint();

    UIDatePickerSheetDelegate *m_delegate = nullptr;
    QPointer<pf::ViewController> m_host;
    QPointer<pf::DatePicker> m_datePicker;
    QPointer<pf::Toolbar> m_toolbar;
    QPointer<pf::View> m_curtainView;
    QPointer<pf::Button> m_selectBtn;
    QPointer<pf::Button> m_clearBtn;
    QPointer<pf::Button> m_cancelBtn;
    int m_dismissals = 0;
};
