#include "app/views/SexPickerView.h"

#include "app/common/AppStyle.h"
#include "app/views/UIButtonStrechableBgImage.h"
#include "app/views/UILabelResizeFrame.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace {

const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");

} // namespace

SexPickerView::SexPickerView(const QRectF &frame) : pf::View(frame)
{
    // The sheet's content: background picture, the three buttons along the top and the wheel below.
    m_topView = new pf::View(QRectF(0, 0, 320, kSheetHeight));
    m_topView->setBackgroundColor(pf::Color::white(0.97f));
    m_ivBg = new pf::ImageView(m_topView->bounds());
    m_topView->addSubview(m_ivBg);
    m_btnCancel = makeButton(QRectF(10, 8, 60, 30), QStringLiteral("取消"));
    m_btnClear = makeButton(QRectF(130, 8, 60, 30), QStringLiteral("清空"));
    m_btnSelected = makeButton(QRectF(250, 8, 60, 30), QStringLiteral("选择"));
    m_btnCancel->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { cancelClicked(); });
    m_btnClear->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { clearClicked(); });
    m_btnSelected->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { selecteClicked(); });
    m_picker = new pf::TableView(QRectF(0, 46, 320, kSheetHeight - 46));
    m_picker->setRowHeight(kRowHeight);
    m_picker->setBackgroundColor(pf::Color());
    m_picker->setContentInset(pf::EdgeInsets{(m_picker->frame().height() - 2 * kRowHeight) / 2, 0, 0, 0});
    UITableViewRemoveExcessLine::tableViewRemoveExcessLine(m_picker);
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);
    m_topView->addSubview(m_picker);

    setFrame(QRectF(frame.topLeft(), m_topView->frame().size()));
    setClipsToBounds(true);
    addSubview(m_topView);

    m_selSex = kMale;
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
    m_picker->setDataSource(nullptr);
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
    setFrame(QRectF(0, H, frame().width(), h));
    m_control->setFrame(host->bounds());
    m_control->setHidden(false);
    host->addSubview(m_control);
    host->addSubview(this);
    host->endEditing(true);
    const int row = m_selSex == kMale ? 0 : 1;
    m_picker->selectRowAtIndexPath(pf::IndexPath::forRow(row, 0), false, pf::TableView::ScrollPosition::None);
    const QRectF shown(0, H - h, frame().width(), h);
    pf::Animation::animate(kSlideDuration, [this, shown] { setFrame(shown); });
}

void SexPickerView::cancelPicker()
{
    if (m_control)
        m_control->setHidden(true);
    const QRectF gone = frame().translated(0, frame().height());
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

int SexPickerView::numberOfRowsInComponent(int) const
{
    return 2;
}

QString SexPickerView::titleForRow(int row) const
{
    return row == 0 ? kMale : row == 1 ? kFemale : QString();
}

void SexPickerView::didSelectRow(int row)
{
    m_selSex = row == 1 ? kFemale : kMale;
}

int SexPickerView::selectedRow() const
{
    const pf::IndexPath path = m_picker->indexPathForSelectedRow();
    return path.isValid() ? path.row : -1;
}

int SexPickerView::numberOfRowsInSection(pf::TableView *, int)
{
    return numberOfRowsInComponent(0);
}

pf::TableViewCell *SexPickerView::cellForRowAtIndexPath(pf::TableView *tableView,
                                                        const pf::IndexPath &indexPath)
{
    static const QString identifier = QStringLiteral("SexRow");
    pf::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new pf::TableViewCell(pf::TableViewCell::Style::Default, identifier);
        cell->setBackgroundColor(pf::Color());
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::Gray);
        cell->textLabel()->setTextAlignment(Qt::AlignHCenter);
        cell->textLabel()->setFont(pf::Font::systemFont(20));
    }
    cell->textLabel()->setText(titleForRow(indexPath.row));
    return cell;
}

void SexPickerView::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    didSelectRow(indexPath.row);
}
