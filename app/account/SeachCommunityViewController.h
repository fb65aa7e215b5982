// Looking a community up by name or by the pinyin initials of its name. With the caller's tag "1" the
// screen opens on the user's history of picks and records each pick there; with any other tag a pick is
// announced with "changeCommuntiy". Either way the presented stack closes after a pick.
#pragma once

#include "app/account/HomeDAO.h"
#include "app/account/SearchModel.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"

#include <QPointer>
#include <QJsonArray>
#include <memory>

namespace pf {
class Button;
class ImageView;
class Label;
class TableView;
} // namespace pf

class SeachCommunityViewController : public BaseViewController,
                                     public pf::TableViewDataSource,
                                     public pf::TableViewDelegate,
                                     public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kSearchTag = 1001;
    static inline const QString kNoHistory = QStringLiteral("没有搜索记录");

    SeachCommunityViewController();
    ~SeachCommunityViewController() override;

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void backPressed(pf::Control *sender) override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    bool textFieldShouldChangeCharacters(pf::TextField *textField, int location, int length,
                                         const QString &replacement) override;
    bool textFieldShouldReturn(pf::TextField *textField) override;

    QString strFromPage;

    pf::TextField *textSearch() const { return m_textSearch; }
    pf::Button *btnSearch() const { return m_btnSearch; }
    pf::TableView *myTableView() const { return m_myTableView; }
    bool isHaveRequest() const { return m_isHaveRequest; }

private:
    void buildViews();
    void search();
    void pickResult(const QJsonObject &result);
    void pickHistory(const SearchSQLModel &row);
    void setSearchEnabled(bool enabled);

    std::unique_ptr<HomeDAO> m_dao;
    bool m_isHaveRequest = false;
    QJsonArray m_arrSearch;
    QList<SearchSQLModel> m_arrSearchData;
    SearchModel m_searchModel;
    SearchSQLModel m_sqlModel;

    QPointer<pf::TextField> m_textSearch;
    pf::Button *m_btnSearch = nullptr;
    pf::ImageView *m_imageSearch = nullptr;
    pf::Label *m_lblSearch = nullptr;
    QPointer<pf::TableView> m_myTableView;
    ScreenRequests m_requests{this};
};
