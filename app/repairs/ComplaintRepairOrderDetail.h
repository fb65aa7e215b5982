// The order detail of a complaint or a repair, one design for both screens: the customer, the order and
// its progress plan are asked strictly one after another, and the page is built once the plan arrived:
// the status header with the button that opens and closes the progress timeline (0.5 s, through the
// scheduler), the rating button when the order may be rated, the description with its thumbnails (four
// to a row, each opening the photo viewer), and the block of facts. The two screens give their
// differences: title, wording, background, the header's line, where the order and plan are asked, and
// when and how the order is rated.
#pragma once

#include "app/repairs/ComplainDetailModel.h"
#include "app/repairs/PicCell.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringList>

class FlowView;

namespace pf {
class Button;
class Label;
} // namespace pf

class ComplaintRepairOrderDetail : public BaseViewController,
                                   public pf::TableViewDataSource,
                                   public pf::TableViewDelegate,
                                   public PicCellDelegat {
    Q_OBJECT
    Q_PROPERTY(QString cId MEMBER cId)
    Q_PROPERTY(int cStatue MEMBER cStatue)
    Q_PROPERTY(QString categoryName MEMBER categoryName)
    Q_PROPERTY(QString strRequestType MEMBER strRequestType)
public:
    static constexpr int kCustomerTag = 1001;
    static constexpr int kDetailTag = 1002;
    static constexpr int kPlanTag = 1003;
    static constexpr double kSlide = 0.5;
    static constexpr qreal kThumbnailRowHeight = 70;

    // Set by the opener.
    QString cId;
    int cStatue = 0;
    QString categoryName;
    QString strRequestType;

    ~ComplaintRepairOrderDetail() override;

    void viewDidLoad() override;
    void loadDefaultData();
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;
    // Opens or closes the timeline.
    void didPressedOpen();
    void didPressedComment();
    void openIndex(const QString &address) override;

    // "yyyy-MM-dd" of a seconds text in the device's time zone.
    static QString timesPutOut(const QString &seconds);
    // Thumbnail rows of four for `photos` photos, and the photos of the last row (4 when it is full,
    // also for no photos at all).
    static int thumbnailRows(int photos);
    static int lastRowCount(int photos);

    bool isOpen() const { return m_isOpen; }
    qreal flowHeight() const { return m_flowHeight; }
    const ComplainDetailModel &record() const { return m_model; }
    const QStringList &photos() const { return m_photos; }
    const QString &address() const { return m_address; }
    pf::ScrollView *scrollView() const { return m_scrollView; }
    pf::Label *statusLabel() const { return m_status; }
    pf::Button *openButton() const { return m_btnOpen; }
    pf::Button *commentButton() const { return m_btnComment; }
    pf::View *viewFlow() const { return m_viewFlow; }
    FlowView *flowView() const { return m_flowView; }
    pf::View *viewPhoto() const { return m_viewPhoto; }
    pf::TableView *photoTableView() const { return m_photoTableView; }
    pf::View *viewMessage() const { return m_viewMessage; }

    int numberOfRowsInSection(pf::TableView *, int) override { return m_rows; }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override
    {
        return kThumbnailRowHeight;
    }

protected:
    // Where the order and its plan are asked.
    enum class Road { Public, Personal, None };
    struct Differences {
        QString title;
        // The fact rows' word: "投诉" or "报修".
        QString word;
        bool formBackground;
        bool headerLine;
    };

    virtual Differences differences() const = 0;
    virtual Road road() const = 0;
    // Whether the rating button shows for the order, and the rating type its tap opens.
    virtual bool ratingShown(const ComplainDetailModel &order) const = 0;
    virtual QString ratingType() const = 0;

private:
    void requestDetail();
    void requestPlan();
    void createBaseView(int statue, const ComplainDetailModel &model);
    void buildHeader(pf::View *parent, const QString &status, bool line);
    pf::View *buildFacts(qreal y, const QString &word, const ComplainDetailModel &model);
    // Places the rating button at `commentY` and the panels below it.
    void stackBelow(qreal commentY);

    ComplainDetailModel m_model;
    QStringList m_photos;
    QJsonArray m_flow;
    QString m_address;
    int m_rows = 0;
    int m_lastRow = 4;
    qreal m_flowHeight = 0;
    qreal m_commentTop = 70;
    bool m_isOpen = false;
    QPointer<pf::ScrollView> m_scrollView;
    pf::Label *m_status = nullptr;
    pf::Button *m_btnOpen = nullptr;
    pf::Button *m_btnComment = nullptr;
    pf::View *m_viewFlow = nullptr;
    FlowView *m_flowView = nullptr;
    pf::View *m_viewPhoto = nullptr;
    QPointer<pf::TableView> m_photoTableView;
    pf::View *m_viewMessage = nullptr;
};
