// A sheet that slides up from the bottom of a host view over a dimmed layer, with a one-column wheel
// offering "男" and "女" and three buttons to choose, cancel or clear. The choice goes to the delegate
// as text ("" after clearing).
#pragma once

#include "app/views/WeakDelegate.h"
#include "platform/ui/Control.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

namespace pf {
class Button;
class ImageView;
} // namespace pf

class SexPickerViewDelegate {
public:
    virtual ~SexPickerViewDelegate() = default;
    virtual void pickerDidSelected(const QString &sex) = 0;
};

class SexPickerView : public pf::View, public pf::PickerViewDelegate {
    Q_OBJECT
public:
    static constexpr double kSlideDuration = 0.3;
    static constexpr qreal kSheetHeight = 260;
    static constexpr qreal kBarHeight = 44;

    explicit SexPickerView(const QRectF &frame = {});
    ~SexPickerView() override;

    // Held weakly.
    SexPickerViewDelegate *sdelegate() const { return m_delegate.get(); }
    void setSdelegate(SexPickerViewDelegate *delegate) { m_delegate = delegate; }

    QString selSex() const { return m_selSex; }
    pf::View *topView() const { return m_topView; }
    pf::PickerView *locatePicker() const { return m_picker; }
    pf::Button *btnCancel() const { return m_btnCancel; }
    pf::Button *btnSelected() const { return m_btnSelected; }
    pf::Button *btnClear() const { return m_btnClear; }
    pf::ImageView *ivBg() const { return m_ivBg; }
    pf::Control *control() const { return m_control; }

    // Below the host's bottom edge, over a dimmed layer, then up onto it over 0.3 s.
    void showInView(pf::View *host);
    // Hides the dimmed layer and slides the sheet down, then removes it from the host.
    void cancelPicker();
    void selecteClicked();
    void clearClicked();
    void cancelClicked();

    // The wheel: one column, "男" then "女".
    int numberOfRows(pf::PickerView *picker, int component) override;
    QString titleForRow(pf::PickerView *picker, int row, int component) override;
    void didSelectRow(pf::PickerView *picker, int row, int component) override;
    // The row the wheel shows as chosen.
    int selectedRow() const;

private:
    pf::Button *makeButton(const QRectF &frame, const QString &title);

    WeakDelegate<SexPickerViewDelegate> m_delegate;
    pf::View *m_topView = nullptr;
    pf::PickerView *m_picker = nullptr;
    pf::Button *m_btnCancel = nullptr;
    pf::Button *m_btnSelected = nullptr;
    pf::Button *m_btnClear = nullptr;
    pf::ImageView *m_ivBg = nullptr;
    QPointer<pf::Control> m_control;
    QString m_selSex;
};
