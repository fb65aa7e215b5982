// The card management list ("电表信息"): every meter card of the resident, deleted by a swipe or through
// the title bar's edit button. A card leaves the list once the server has deleted it; a refused delete
// keeps it and says so.
#pragma once

#include "app/bills/PowerCardListViewController.h"
#include "platform/ui/Button.h"

#include <QPointer>

class IElectricityManageViewController : public PowerCardListViewController {
    Q_OBJECT
public:
    static constexpr int kEditButtonTag = 0;

    void viewDidLoad() override;

    // Set by the electricity home from the card whose management was tapped.
    QString recId;
    QString recCustomer_name;
    QString recMeter;
    QString recMeter_address;

    void buttonPressed(pf::Control *sender);
    void deletePowerAddress(const QString &id);

    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return true; }
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(pf::TableView *,
                                                              const pf::IndexPath &) override;
    void commitEditingStyle(pf::TableView *tableView, pf::TableViewCell::EditingStyle style,
                            const pf::IndexPath &indexPath) override;

    pf::Button *editButton() const { return m_edit; }

protected:
    QString screenTitle() const override { return QStringLiteral("电表信息"); }
    void noCards() override;
    void firstRowWithoutId() override { noCards(); }

private:
    void deleteAnswered(const QJsonObject &reply, const QString &id);

    QPointer<pf::Button> m_edit;
};
