// The single-choice list picker of the forms: a dimmed full-screen layer with a small dark box holding a
// title and a list of texts. Tapping a row tells the delegate the row's index and closes the popup;
// tapping anywhere else closes it without a choice.
#pragma once

#include "app/views/WeakDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <atomic>

namespace pf {
class Label;
class TableView;
class ViewController;
} // namespace pf

class ColorPopupView;

class ColorPopupViewDelegate {
public:
    virtual ~ColorPopupViewDelegate() = default;
    virtual void popupView(ColorPopupView *popup, int selectItemIndex) = 0;
};

class ColorPopupView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 40;
    static constexpr int kCellViewTag = 100;
    static constexpr int kCellLabelTag = 1;

    ColorPopupView();
    ColorPopupView(const QString &title, const QStringList &data);
    ~ColorPopupView() override;

    QString title;
    QStringList data;
    // Kept for the caller (for example the ids belonging to the texts); the popup never reads it.
    QVariantList idData;

    // Not held: the popup never keeps its opener alive. A delegate that is also a QObject is dropped
    // automatically when it is destroyed; any other must outlive the popup or be cleared first.
    ColorPopupViewDelegate *delegate() const;
    void setDelegate(ColorPopupViewDelegate *delegate);

    bool canCancelContentTouches() const { return m_canCancel.load(); }
    void setCanCancelContentTouches(bool can) { m_canCancel.store(can); }
    int selectIndex() const { return m_selectIndex.load(); }
    void setSelectIndex(int index) { m_selectIndex.store(index); }

    pf::Label *titleLabel() const { return m_titleLabel; }
    pf::TableView *mTableView() const { return m_tableView; }

    // Adds the popup as the topmost subview of the window that holds the controller's view; nothing
    // when that view is in no window.
    void show(pf::ViewController *controller);
    // Removes the popup from its superview and releases it once the current event is done.
    void dismiss();
    // Shows `title` and `data` again after the caller changed them.
    void reloadData();
    // A tap on the dimmed layer, the box or the title.
    void click();
    // A tap on a row's cell.
    void selectItem(pf::TableViewCell *cell);

    // List data source and delegate.
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    void initialize();

    pf::Label *m_titleLabel = nullptr;
    pf::TableView *m_tableView = nullptr;
    WeakDelegate<ColorPopupViewDelegate> m_delegate;
    std::atomic<bool> m_canCancel{true};
    std::atomic<int> m_selectIndex{-1};
};
