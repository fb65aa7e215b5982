// The invitation records ("邀请记录") and results ("邀请战绩"): twins that differ only in their variant (the
// request and its keys, the summary, the headings and the row columns). Ten invitations a page, from page
// 1 on every pull; a page that fails is asked again by the next load-more, and a page asked before a
// refresh is dropped when it arrives late.
#pragma once

#include "app/community/InviteRecordModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <array>

class PagedOrderList;

class InviteRecordsController : public BaseViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kListTag = 5;
    static constexpr qreal kRowHeight = 50;

    struct Column {
        qreal x;
        qreal width;
        int lines;
    };
    struct Variant {
        QString title;
        QString path;
        QString listKey;
        QString countKey;
        bool rewardSummary;
        QRectF headingBackground;
        qreal headingY;
        std::array<qreal, 4> headingX;
        QStringList headings;
        qreal tableY;
        qreal tableShorter; // the table's height is the screen's minus this
        std::array<Column, 4> columns;
    };

    explicit InviteRecordsController(const Variant &variant);
    ~InviteRecordsController() override;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_dataArray.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    const QList<InviteRecordModel> &dataArray() const { return m_dataArray; }
    // The total of the last reply, as it came.
    QString count() const { return m_count; }
    PagedOrderList *paging() const { return m_paging; }
    pf::TableView *tableView() const { return m_tableView; }
    pf::View *bgView() const { return m_bgView; }

private:
    void pageAnswered(const QJsonObject &reply, bool firstPage);
    void showSummary();
    void addTableView();

    Variant m_variant;
    QList<InviteRecordModel> m_dataArray;
    QString m_count;
    PagedOrderList *m_paging = nullptr;
    QPointer<pf::View> m_bgView;
    QPointer<pf::View> m_summary;
    QPointer<pf::TableView> m_tableView;
};

class InviteRecordViewController : public InviteRecordsController {
    Q_OBJECT
public:
    InviteRecordViewController();
};

class SuccessRecordViewController : public InviteRecordsController {
    Q_OBJECT
public:
    SuccessRecordViewController();
};
