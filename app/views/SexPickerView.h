// A sheet that slides up from the bottom of a host view over a dimmed layer, with a one-column wheel
// offering "男" and "女" and three buttons to choose, cancel or clear. The choice goes to the delegate
// as text ("" after clearing).
#pragma once

#include "app/views/WeakDelegate.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

namespace pf {
class Button;
class ImageView;
class TableView;
} // namespace pf

class SexPickerViewDelegate {
public:
    virtual ~SexPickerViewDelegate() = default;
    virtual void pickerDidSelected(const QString &sex) = 0;
};

class SexPickerView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr double kSlideDuration = 0.3;
    static constexpr qreal kSheetHeight = 260;
    static constexpr qreal kRowHeight = 44;

    explicit SexPickerView(const QRectF &frame = {});
    ~SexPickerView() override;

    // Held weakly.
    SexPickerViewDelegate *sdelegate() const { return m_delegate.get(); }
    void setSdelegate(SexPickerViewDelegate *delegate) { m_delegate = delegate; }

    QString selSex() const { return m_selSex; }
    pf::View *topView() const { return m_topView; }
    pf::TableView *locatePicker() const { return m_picker; }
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
    int numberOfComponentsInPickerView() const { return 1; }
    int numberOfRowsInComponent(int component) const;
    QString titleForRow(int row) const;
    void didSelectRow(int row);
    // The row the wheel shows as chosen.
    int selectedRow() const;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    pf::Button *makeButton(const QRectF &frame, const QString &title);

    WeakDelegate<SexPickerViewDelegate> m_delegate;
    pf::View *m_topView = nullptr;
    pf::TableView *m_picker = nullptr;
    pf::Button *m_btnCancel = nullptr;
    pf::Button *m_btnSelected = nullptr;
    pf::Button *m_btnClear = nullptr;
    pf::ImageView *m_ivBg = nullptr;
    QPointer<pf::Control> m_control;
    QString m_selSex;
};
