/*
 * Builds a 320×260 sheet, with a bar of buttons and a wheel below it, inside a clipping view of
 * the same size, plus a separate dimmed Control that showInView puts into the host beneath the
 * sheet. The wheel's choice is kept as text in m_selSex, starting as "男". The choose button
 * reports that text and clear reports an empty string; all three buttons then slide the sheet away
 * through cancelPicker.
 */
#include "app/views/SexPickerView.h"

#include "app/common/AppStyle.h"
#include "app/views/UIButtonStrechableBgImage.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

// These strings are both the wheel's titles and the values reported to the delegate.
const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");

} // namespace

SexPickerView::SexPickerView(const QRectF &frame) : pf::View(frame)
{
    // The sheet's content: background picture, the three buttons along its top bar and the wheel below.
    m_topView = new pf::View(QRectF(0, 0, 320, kSheetHeight));
    m_topView->setBackgroundColor(pf::Color::white(0.97f));
    m_ivBg = new pf::ImageView(m_topView->bounds());
    m_topView->addSubview(m_ivBg);
    m_btnCancel = makeButton(QRectF(10, 7, 60, 30), QStringLiteral("取消"));
    m_btnClear = makeButton(QRectF(130, 7, 60, 30), QStringLiteral("清空"));
    m_btnSelected = makeButton(QRectF(250, 7, 60, 30), QStringLiteral("选择"));
    m_btnCancel->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { cancelClicked(); });
    m_btnClear->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { clearClicked(); });
    m_btnSelected->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { selecteClicked(); });
    // The wheel fills the sheet below the bar: 260 − 44 = 216 points high.
    m_picker = new pf::PickerView(QRectF(0, kBarHeight, 320, kSheetHeight - kBarHeight));
    m_picker->setDelegate(this);
    m_topView->addSubview(m_picker);

    // Only the given origin is kept; the size always becomes the sheet's 320×260.
    setFrame(QRectF(frame.topLeft(), m_topView->frame().size()));
    setClipsToBounds(true);
    addSubview(m_topView);

    m_selSex = kMale;
    // The Control has no parent until showInView adds it to the host, so the destructor deletes it
    // when it was never shown.
    m_control = new pf::Control;
    m_control->setBackgroundColor(pf::Color::white(0).withAlpha(0.6f));
    m_control->setHidden(true);
    m_ivBg->setImage(pf::Image::named(QStringLiteral("bgTimeChoose.png")));
    const struct {
        pf::Button *button;
        const char *title;
    } titles[] = {{m_btnSelected, "选择"}, {m_btnCancel, "取消"}, {m_btnClear, "清空"}};
    for (const auto &entry : titles) {
        UIButtonStrechableBgImage::bgStrechableNormalImageNameHighlited(
            entry.button, QStringLiteral("btnTimeChooseNormal.png"),
            QStringLiteral("btnTimeChooseHighlighted.png"), QString::fromUtf8(entry.title), 10, 10);
    }
}

SexPickerView::~SexPickerView()
{
    // Clears the wheel's delegate first, so the wheel does not call back into this view while it
    // is being destroyed.
    m_picker->setDelegate(nullptr);
    // The dimmed layer lives in the host; one never shown belongs to nobody else.
    if (m_control && !m_control->superview())
        delete m_control.data();
}

pf::Button *SexPickerView::makeButton(const QRectF &frame, const QString &title)
{
    auto *button = new pf::Button(frame);
    button->setTitle(title);
    button->setTitleColor(pf::Color::white(1));
    button->setBackgroundColor(AppColor::brand());
    button->setCornerRadius(4);
    m_topView->addSubview(button);
    return button;
}

void SexPickerView::showInView(pf::View *host)
{
    if (!host)
        return;
    const qreal H = host->bounds().height();
    const qreal h = frame().height();
    // The sheet starts just below the host's bottom edge; for a 568-point host it starts at y 568
    // and slides to 568 − 260 = 308.
    setFrame(QRectF(0, H, frame().width(), h));
    m_control->setFrame(host->bounds());
    m_control->setHidden(false);
    // The dimmed layer is added before the sheet, so the sheet sits above it and receives the
    // touches.
    host->addSubview(m_control);
    host->addSubview(this);
    // Ends any editing in the host, so a keyboard does not cover the sheet.
    host->endEditing(true);
    // The wheel is set to match the stored choice each time the sheet is shown.
    const int row = m_selSex == kMale ? 0 : 1;
    m_picker->selectRow(row, 0, false);
    const QRectF shown(0, H - h, frame().width(), h);
    pf::Animation::animate(kSlideDuration, [this, shown] { setFrame(shown); });
}

void SexPickerView::cancelPicker()
{
    // The dimmed layer is only hidden, not removed; it stays in the host and is reused by the next
    // showInView.
    if (m_control)
        m_control->setHidden(true);
    const QRectF gone = frame().translated(0, frame().height());
    // The sheet may be deleted before the slide ends; the guard skips removal then.
    QPointer<SexPickerView> self(this);
    pf::Animation::animate(
        kSlideDuration, [this, gone] { setFrame(gone); },
        [self](bool) {
            if (self)
                self->removeFromSuperview();
        });
}

void SexPickerView::selecteClicked()
{
    if (auto *target = m_delegate.get())
        target->pickerDidSelected(m_selSex);
    cancelPicker();
}

void SexPickerView::clearClicked()
{
    if (auto *target = m_delegate.get())
        target->pickerDidSelected(QString(""));
    cancelPicker();
}

void SexPickerView::cancelClicked()
{
    cancelPicker();
}

int SexPickerView::numberOfRows(pf::PickerView *, int)
{
    return 2;
}

QString SexPickerView::titleForRow(pf::PickerView *, int row, int)
{
    return row == 0 ? kMale : row == 1 ? kFemale : QString();
}

void SexPickerView::didSelectRow(pf::PickerView *, int row, int)
{
    // Any row other than 1 maps to "男".
    m_selSex = row == 1 ? kFemale : kMale;
}

int SexPickerView::selectedRow() const
{
    return m_picker->selectedRowInComponent(0);
}
