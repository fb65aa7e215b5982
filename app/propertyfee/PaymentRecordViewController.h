// The payment records ("缴费记录"): the resident's fee orders ten to a page with pull-to-refresh and
// load-more; a pull keeps the rows shown until its first page arrives, so a failed one says so and loses
// nothing. The kind listed follows the fee home's `typeWY` when the view loads; for property fees a
// filter bar switches between property and parking fees. A tapped order opens its fee record screen.
#pragma once

#include "app/propertyfee/records/ContributionModel.h"
#include "app/shell/PagedListViewController.h"
#include "app/views/ColorPopupView.h"

#include <QList>
#include <QPointer>

namespace pf {
class TextField;
} // namespace pf

class PaymentRecordViewController : public PagedListViewController, public ColorPopupViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPageTag = 5;
    static constexpr int kPickerTag = 17;
    static inline const QString kEmpty = QStringLiteral("无缴费记录");

    // The kind sent as "model": 1 "ParkingFees", 2 "PropertyFees", 3 "AdvanceFees", any other none.
    static QString modelText(int selectedModel);
    PaymentRecordViewController();
    void viewDidLoad() override;
    void refreshTable() override;
    void loadMoreDataToTable() override;
    void selectButtonPressed();
    void popupView(ColorPopupView *popup, int selectItemIndex) override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 75; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    const QList<ContributionModel> &dataArray() const { return m_dataArray; }
    int selectedModel() const { return m_selectedModel; }
    // The last page that arrived (1 before any).
    int mPageindex() const;
    int maxPage() const;
    pf::TextField *selectedTextField() const { return m_selectedTextField; }

private:
    void addSelectedType(pf::View *bgView);
    // Starts the kind's list again from page 1; replies of earlier pages are dropped.
    void startOver();
    QString pagePath(int page) const;
    void reponseDatas(const QJsonObject &data);

    QList<ContributionModel> m_dataArray;
    int m_selectedModel = 0;
    QPointer<pf::TextField> m_selectedTextField;
};
