// What the two payment result pages share: they ask the API server for the order's status once their view
// loads and draw what it says, the paid figures for a paid order and a tip for any other answer. Only the
// server's status counts as paid, never what a channel or a gateway page reported. While no status has
// come, a failed request leaves words in the page's place that ask again when tapped.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QPointer>

class PayResultViewController : public BaseViewController {
    Q_OBJECT
    // Set by openers that know the page by name only.
    Q_PROPERTY(QString strOrderSN MEMBER strOrderSN)
    Q_PROPERTY(QString strType MEMBER strType)
    Q_PROPERTY(int model MEMBER model)
public:
    static constexpr int kStatusTag = 1001;

    // The statuses of a paid order: "1" paid, "99" completed.
    static bool isPaidStatus(const QString &status);
    // The tip of the failure view, with the service hotline.
    static QString failureTip();

    void viewDidLoad() override;

    // Asks the status; the reply draws the page.
    void getOthersFeesStatus();
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    // Draws the page from the stored fields.
    void createBaseView();
    bool isPaid() const { return m_hasStatus && isPaidStatus(strOrderStatus); }

    virtual void buttonPressed(pf::Control *sender) = 0;

    QString strOrderSN;
    QString strType;
    int model = 0;

    QString strOrderStatus;
    QString strOrderAmount;
    QString strOrderBankPay;
    QString strOrderRedPacket;
    QString strOrderModelNames;
    QString strOrderPaymentName;

    pf::ScrollView *scrollMain() const { return m_scrollMain; }
    pf::View *viewTop() const { return m_viewTop; }
    pf::View *viewBottom() const { return m_viewBottom; }
    pf::Button *finishButton() const { return m_finish; }
    pf::Button *reloadButton() const { return m_reload; }

protected:
    struct Texts {
        QString title;
        QString failed;    // the first row of the failure view
        QString succeeded; // the first row of the paid view
        QString orderNumberFormat;
    };
    virtual Texts texts() const = 0;
    virtual QString statusPath() const = 0;
    // The paid view's area below the rows; the common page puts its finish button there.
    virtual void drawPaidBottom(qreal top) = 0;

    // Stores entry 0 of "info" (an empty or missing list leaves every field empty) and draws.
    void takeStatus(const QJsonObject &reply);
    // The finish button at (x, y), the size of its picture, added to `parent`.
    pf::Button *addFinishButton(pf::View *parent, qreal x, qreal y);
    void setContentBottom(qreal bottom);

private:
    // Below the title bar.
    qreal contentTop() const;
    void drawFailure();
    void drawPaid();
    pf::View *addRows(qreal height, const QStringList &images, const QStringList &texts);

    bool m_hasStatus = false;
    QPointer<pf::ScrollView> m_scrollMain;
    QPointer<pf::View> m_viewTop;
    QPointer<pf::View> m_viewBottom;
    QPointer<pf::Button> m_finish;
    QPointer<pf::Button> m_reload;

protected:
    void setViewBottom(pf::View *bottom) { m_viewBottom = bottom; }
};
