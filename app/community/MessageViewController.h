// The message centre: the resident's messages ten a page by cursor, newest as the server orders them,
// either the ordinary list of one main type or the unread list, chosen in the type menu; read-all; a
// tap fetches the message's details and opens the screen of its kind. Each list keeps its own cursor,
// and every restart (a type chosen, read-all, a notification, a pull) supersedes the page still on its
// way. A message is marked read here, and its card's counter lowered, only when its screen opened.
#pragma once

#include "app/common/CursorList.h"
#include "app/community/MenuList.h"
#include "app/community/MessageCell.h"
#include "app/community/MsgCenter.h"
#include "app/shell/ListViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class MessageViewController : public ListViewController,
                              public pf::TableViewDataSource,
                              public pf::TableViewDelegate,
                              public MenuListDelegate {
    Q_OBJECT
public:
    static inline const QString kLimit = QStringLiteral("10");
    static inline const QString kUnread = QStringLiteral("4");

    MessageViewController();
    ~MessageViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void loadData();
    void getUnreadList();
    // Asks for the unread count; with one or more the list reloads. Nothing of the screen calls it.
    void updateMessageCenterBubble();
    void showMenuList();
    void setAllMessageRead();
    void backClicked();
    void backPressed(pf::Control *sender) override;

    void didSelectMsgType(int type, const QString &name) override;
    void didHiddenMenuList() override;

    int numberOfRowsInSection(pf::TableView *, int) override { return int(m_messageArray.size()); }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    const QList<MsgCenter> &messageArray() const { return m_messageArray; }
    QString mainType() const { return m_mainType; }
    QString unread() const { return m_unread; }
    const CursorList &lastID() const { return m_lastID; }
    const CursorList &unreadLastID() const { return m_unreadLastID; }
    pf::Button *msgTypeBtn() const { return m_msgTypeBtn; }
    pf::Button *readBtn() const { return m_readBtn; }
    pf::ImageView *arrowImageView() const { return m_arrowImageView; }
    pf::ImageView *bottomImageView() const { return m_bottomImageView; }
    MenuList *menuList() const { return m_menuList; }

private:
    // Starts again from the first page, also while a page is still on its way.
    void restart();
    bool isUnreadList() const { return m_unread == kUnread; }
    void takePage(CursorList &cursor, const QJsonObject &reply);
    void openMessage(int row);
    void opened(const QString &messageId, const QJsonObject &reply);
    void setTabBadge(int number);
    qint64 now() const;

    QPointer<pf::Button> m_msgTypeBtn;
    QPointer<pf::Button> m_readBtn;
    QPointer<pf::ImageView> m_arrowImageView;
    QPointer<pf::ImageView> m_bottomImageView;
    QPointer<MenuList> m_menuList;
    QList<MsgCenter> m_messageArray;
    QStringList m_msgType;
    QString m_mainType = QStringLiteral("0");
    QString m_unread = QStringLiteral("0");
    CursorList m_lastID;
    CursorList m_unreadLastID;
    std::unique_ptr<MessageCell> m_measureCell;
    QObject m_observer;
};
