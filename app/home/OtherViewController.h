// The page of a scanned code the app does not recognise: the text as it was read, in a read-only text
// view under a title bar with a back button.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/TextView.h"

#include <QPointer>

class OtherViewController : public PVBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString result READ result WRITE setResult)
public:
    QString result() const { return m_result; }
    void setResult(const QString &result) { m_result = result; }

    void viewDidLoad() override;
    void backClick();

private:
    QString m_result;
    QPointer<pf::TextView> m_txtResult;
};
