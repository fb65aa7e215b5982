// Picks a phone number from the address book: the contacts with a name and a number of at least 8
// characters, in sections by the pinyin initial of their names with an index of the letters. The
// address book is read off the main thread; a picker left before the read ends hears nothing of it.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "app/shell/personal/EmportAddressBook.h"
#include "app/shell/personal/LinkPersonListDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>

class LinkPersonListController : public PVBaseViewController,
                                 public pf::TableViewDataSource,
                                 public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 44;
    static constexpr qreal kHeaderHeight = 27;
    static constexpr double kRefusedSeconds = 1.5;
    static inline const QString kQueue = QStringLiteral("AddressBook");
    static inline const QString kReading = QStringLiteral("正在读取通讯录");
    static inline const QString kRefused =
        QStringLiteral("Halvio没有获得访问通讯录的权限，请在“设置-隐私-通讯录”中允许访问");

    LinkPersonListController();
    ~LinkPersonListController() override;

    void viewDidLoad() override;

    // Not held; a delegate that is a QObject is told only while it exists.
    LinkPersonListDelegate *delegate() const;
    void setDelegate(LinkPersonListDelegate *delegate);

    void getLinkPersonFromAB();
    void handleLinkPerson();
    void backClicked();
    void backPressed(pf::Control *sender) override;

    int numberOfSectionsInTableView(pf::TableView *tableView) override;
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    QStringList sectionIndexTitlesForTableView(pf::TableView *tableView) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(pf::TableView *tableView, int section) override;
    pf::View *viewForHeaderInSection(pf::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    pf::TableView *tv() const { return m_tv; }
    const QList<LinkPerson> &linkManArray() const { return m_linkManArray; }
    const QStringList &pinYinArray() const { return m_sections.pinYinArray; }
    const QList<QList<LinkPerson>> &dataArray() const { return m_sections.dataArray; }
    qint32 linkManCount() const { return m_linkManCount; }
    bool isReading() const { return m_reading; }

private:
    QPointer<pf::TableView> m_tv;
    QList<LinkPerson> m_linkManArray;
    LinkPersonSections m_sections;
    qint32 m_linkManCount = 0;
    bool m_reading = false;
    LinkPersonListDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};
