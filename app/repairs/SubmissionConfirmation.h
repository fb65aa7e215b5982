// What the complaint and the repair confirmation pages share: the values handed over by the form, the
// scroll area, the order block with the number, and the progress panel of the one submitted step
// ("24小时响应"). Each page adds its notice, its button and where it leads.
#pragma once

#include "app/shell/BaseViewController.h"

#include <QJsonArray>

class FinishFlowView;

namespace pf {
class ScrollView;
} // namespace pf

class SubmissionConfirmation : public BaseViewController {
    Q_OBJECT
public:
    void setStrOrderID(const QString &id) { strOrderID = id; }
    void setStrCreateTime(const QString &time) { strCreateTime = time; }
    void setStrLucky(const QString &lucky) { strLucky = lucky; }

    void viewDidLoad() override;

    // The flow of the one submitted step.
    QJsonArray submittedFlow() const;
    FinishFlowView *flowView() const { return m_flow; }
    pf::ScrollView *scrollView() const { return m_scroll; }

    QString strOrderID;
    QString strCreateTime;
    QString strLucky;

protected:
    virtual QString pageTitle() const = 0;
    virtual QString heading() const = 0;
    // Builds the blocks below the order block from `top`; answers the top of the progress block.
    virtual qreal buildMiddle(pf::ScrollView *scroll, qreal top) = 0;
    // The panel's wording type.
    virtual int flowType() const = 0;

private:
    pf::ScrollView *m_scroll = nullptr;
    FinishFlowView *m_flow = nullptr;
};
