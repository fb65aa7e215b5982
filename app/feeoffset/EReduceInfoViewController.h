// "预存资金明细": the pre-stored funds of one plan kind, one card each, under a header with their count and
// the kind's total pre-stored amount as the totals screen hands it over (not the sum of the entries).
#pragma once

#include "app/feeoffset/EReduceInfoModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <optional>

class EReduceInfoViewController : public BaseViewController,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kDetailsTag = 1001;

    EReduceInfoViewController();
    ~EReduceInfoViewController() override;

    std::optional<QString> totalInvestAmount;
    QString activityType;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void getInvestmentDetails();
    void reponseDatas(const QJsonObject &data, int tag) override;
    void createBaseView();
    void showTheTotalData();

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_entries.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;

    // The five lines of an entry of `kind`; empty for a kind the screen does not know.
    static QStringList lines(const EReduceInfoModel &entry, const QString &kind);

private:
    QList<EReduceInfoModel> m_entries;
    QPointer<pf::Label> m_totalNumLabel;
    QPointer<pf::Label> m_totalMoneyLabel;
    QPointer<pf::TableView> m_tableView;
};
