// One bill month of the arrears tree: the month and its total, a check mark for choosing the month
// (none with `isShow`), and an unfold button that shows the month's charge rows in an inner list. Row
// heights: 80 folded, 80 + 50 per charge row unfolded (`rowHeight`).
#pragma once

#include "app/propertyfee/FileItemTableCellDelegate.h"
#include "app/propertyfee/records/Item.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

class FileItemTableCell : public pf::TableViewCell,
                          public pf::TableViewDataSource,
                          public pf::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("Cell");

    explicit FileItemTableCell(const QString &reuseIdentifier = kIdentifier);
    ~FileItemTableCell() override;

    // The month row of node `index` of `table`, reused or made, filled as the fee screens fill it. The
    // unfold button's tag and fold state are set at every fill, so a reused cell unfolds its own month.
    static FileItemTableCell *monthCell(pf::TableView *table, int index, const Item &node,
                                        FileItemTableCellDelegate *delegate, bool isShow, bool showTick);
    static qreal rowHeight(const Item &node);

    void setBtnTag(int tag);
    void setDate(const QString &date);
    void setFee(const QString &fee);
    void setSubArr(const QList<ArrearsRecordModel> &rows);
    void setChecked(bool checked);
    // Shows or hides the month's rows; the fill sets it from the node, so a reused cell shows its own
    // month's state.
    void setUnfolded(bool unfolded);
    void setEditing(bool editing, bool animated = false) override;
    void setIsShow(bool isShow) { m_isShow = isShow; }
    void setDelegate(FileItemTableCellDelegate *delegate) { m_delegate = delegate; }
    void detailButtonPressed();

    QString date() const { return m_date; }
    QString fee() const { return m_fee; }
    bool isShow() const { return m_isShow; }
    bool isChecked() const { return m_checked; }
    pf::Label *dateLabel() const { return m_dateLabel; }
    pf::Label *feeLabel() const { return m_feeLabel; }
    pf::Button *unfoldButton() const { return m_button; }
    pf::TableView *innerTable() const { return m_table; }
    pf::ImageView *checkImage() const { return m_checkImage; }

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    void makeCheckImage();

    QString m_date;
    QString m_fee;
    QList<ArrearsRecordModel> m_subArr;
    bool m_isShow = false;
    bool m_checked = false;
    WeakDelegate<FileItemTableCellDelegate> m_delegate;
    pf::Label *m_dateLabel;
    pf::Label *m_feeLabel;
    pf::Button *m_button;
    pf::TableView *m_table;
    QPointer<pf::ImageView> m_checkImage;
};
