// One spending of red packets ("红包消费详情"): its kind, its order number and its amount, built when the
// record's reply has come. While none has come, a failed request leaves words in the record's place that
// ask again when tapped.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QPointer>

class RedBagDetailViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString strOrderID READ strOrderID WRITE setStrOrderID)
public:
    static constexpr int kDetailTag = 1001;

    QString strOrderID() const { return m_strOrderID; }
    void setStrOrderID(const QString &id) { m_strOrderID = id; }

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    void loadDetail();

    pf::Label *lblType() const { return m_lblType; }
    pf::Label *lblOrderNo() const { return m_lblOrderNo; }
    pf::Label *lblConsume() const { return m_lblConsume; }
    pf::Button *reloadButton() const { return m_reload; }

private:
    // Below the title bar.
    qreal contentTop() const;
    void createBaseView();

    QString m_strOrderID;
    QString m_strTypeName;
    QString m_strNo;
    QString m_strPrice;
    QPointer<pf::View> m_viewMain;
    QPointer<pf::Label> m_lblType;
    QPointer<pf::Label> m_lblOrderNo;
    QPointer<pf::Label> m_lblConsume;
    QPointer<pf::Button> m_reload;
};
