// "报修详情" of a repair record: the processing status (from the opener's `status`, not the reply), the
// description, the first photo when there is one, and six rows of facts, as titled blocks on a scroll
// view. The page is laid out as soon as the record arrives; the photo block's remote-image view loads
// the picture, keeping the block's height.
#pragma once

#include "app/repairs/RepairDetailModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>
#include <QStringList>

class ShowInfoView;

namespace pf {
class Label;
} // namespace pf

class RepairDetailViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString repairID MEMBER repairID)
    Q_PROPERTY(int status MEMBER status)
public:
    static constexpr int kDetailTag = 5;

    // Set by the opener.
    QString repairID;
    int status = 0;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void addScrollView();
    void getUserDataConnection();
    void reponseDatas(const QJsonObject &data, int tag) override;
    void processingStatus(int status);
    // The seven values are the description, date, kind, order number, address, person and mobile.
    void addRepairContextView(const QStringList &values, const QString &repairImgUrl);
    void backPressed(pf::Control *sender) override;

    // "yyyy-MM-dd HH:mm:ss" of a seconds text in the device's time zone; empty for 0.
    static QString timesPutOut(const QString &seconds);
    // "私人报修" for category 2, else "其他报修".
    static QString kindText(const QString &categoryId);

    pf::ScrollView *scrollView() const { return m_scrollView; }
    pf::Label *statusLabel() const { return m_status; }
    ShowInfoView *photoBlock() const { return m_photoBlock; }
    qreal viewheight() const { return m_viewheight; }

private:
    QPointer<pf::ScrollView> m_scrollView;
    pf::Label *m_status = nullptr;
    ShowInfoView *m_photoBlock = nullptr;
    qreal m_viewheight = 0;
};
