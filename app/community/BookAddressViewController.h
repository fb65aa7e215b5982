// The address-book list ("邀请好友") of the invitation screen: the phone's contacts under the pinyin
// initials of their names, with the A–Z index; a tap hands the contact's own number to the delegate and
// closes the list half a second later. The contacts are read on a background queue once access is
// answered; a list left before that hears nothing.
#pragma once

#include "app/community/AddressBookSections.h"
#include "app/community/BookAddressViewDelegate.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>

class BookAddressViewController : public BaseViewController,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kPageName = QStringLiteral("BookAddressView");
    static inline const QString kQueue = QStringLiteral("BookAddressView");
    static constexpr qreal kRowHeight = 50;
    static constexpr double kPopDelay = 0.5;

    BookAddressViewController();
    ~BookAddressViewController() override;

    // Not owned; cleared when a QObject delegate goes.
    BookAddressViewDelegate *delegate() const;
    void setDelegate(BookAddressViewDelegate *delegate);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void readAddress();

    int numberOfSectionsInTableView(pf::TableView *) override
    {
        return int(m_sections.categoryArray().size());
    }
    int numberOfRowsInSection(pf::TableView *, int section) override
    {
        return int(m_sections.section(section).size());
    }
    QString titleForHeaderInSection(pf::TableView *, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    QStringList sectionIndexTitlesForTableView(pf::TableView *) override;
    int sectionForSectionIndexTitle(pf::TableView *, const QString &title, int index) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    const AddressBookSections &sections() const { return m_sections; }
    pf::TableView *tableView() const { return m_tableView; }

private:
    void addTableView();

    BookAddressViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    AddressBookSections m_sections;
    QPointer<pf::TableView> m_tableView;
};
