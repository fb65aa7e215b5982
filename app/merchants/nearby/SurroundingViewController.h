// The nearby tab ("周边"): the merchants around a centre community, as a list or as pins on the map, 20 at
// a time, narrowed by radius, category and community through the filter menu. The centre is the stored
// current community, or the community the server finds nearest the resident's position. A row or a
// pin's "详情" opens the merchant; the search button opens the merchant search map by name.
#pragma once

#include "app/merchants/nearby/MenuTableDelegate.h"
#include "app/merchants/nearby/SurroundingCard.h"
#include "app/shell/ListViewController.h"
#include "platform/device/MapViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonObject>
#include <vector>

namespace pf {
class Button;
class ImageView;
class Label;
class MapView;
} // namespace pf

class MenuTable;
class NoDataView;

class SurroundingViewController : public ListViewController,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate,
                                  public pf::MapViewDelegate,
                                  public MenuTableDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kListTag = 100;
    static constexpr int kMapTag = 101;

    SurroundingViewController();
    ~SurroundingViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void homeChangeCommunityHandle();
    void reloadCommunity();
    // The resident left: what the tab shows goes back to a first start's, and the next resident's
    // community (or position) centres it when the tab next shows.
    void residentLeft();
    void surroundingSearch();
    void surroundingList();
    void reloadTableViewDataSource() override;
    void loadMoreTableViewDataSource() override;
    void beforeAnnotations();
    void nextAnnotations();

    void distanceBtnClicked();
    void addressBtnClicked();
    void categoryBtnClicked();
    void mapBtnClicked();
    void searchBtnClicked();

    // The filter menu.
    void didSelectRadius(const QJsonObject &radius) override;
    void didSelectCategory(const QJsonObject &category) override;
    void didSelectCommunity(const QJsonObject &community, const QString &district) override;
    void didHide() override;

    // The map.
    pf::AnnotationView *viewForAnnotation(pf::MapView *map, pf::Annotation *annotation) override;
    void didAddAnnotationViews(pf::MapView *map, const std::vector<pf::AnnotationView *> &views) override;
    void didUpdateUserLocation(pf::MapView *map, pf::UserLocation *location, bool updatingLocation) override;
    void didFailToLocateUserWithError(pf::MapView *map, const QString &error) override;

    // The list.
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 69; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewDidScroll(pf::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate) override;

    // What the screen holds, for its readers.
    const QJsonObject &community() const { return m_community; }
    QString bid() const { return m_bid; }
    QString radius() const { return m_radius; }
    QString industryid() const { return m_industryid; }
    QString districtid() const { return m_districtid; }
    QString total() const { return m_total; }
    bool isSearch() const { return m_search; }
    const std::vector<std::shared_ptr<SurroundingCard>> &surroundingArray() const
    {
        return m_surroundingArray;
    }
    int currentPage() const { return m_currentPage; }
    int pages() const { return m_pages; }
    MenuTable *menuTable() const { return m_menuTable; }

private:
    void buildTopViews(qreal top);
    pf::Button *addFilterButton(qreal x, qreal y, pf::Label *&label, pf::ImageView *&arrow,
                                const QString &text);
    void configureAPIKey();
    void initMapView();
    // Centres on the stored community with its merchants, or on the resident's position.
    void centre();
    void addCustomControl();
    void loadSearchResult();
    void surroundingCommunity();
    void loadSurroundingDefaultInfomation();
    void districtInfomation(const QString &provinceid, const QString &cityid);
    // Handles a merchant reply of either query; false when it did not succeed.
    bool takeMerchants(const QJsonObject &reply);
    void merchantsFailed(const pf::HttpError &error);
    void finishReply();
    void reloadMapAnnotation();
    void loadPageAnnotation();
    void addMapAnnotation();
    void filterClicked(int option);
    void flip();
    bool mapShown() const;

    QJsonObject m_community;
    QString m_bid = QStringLiteral("0;");
    QString m_radius = QStringLiteral("5000");
    QString m_industryid = QStringLiteral("0");
    QString m_districtid = QStringLiteral("0");
    QString m_total = QStringLiteral("0");
    QString m_lon = QStringLiteral("0");
    QString m_lat = QStringLiteral("0");
    bool m_search = false;
    bool m_isHomeCommunityChange = false;
    bool m_centreDue = false;
    std::vector<std::shared_ptr<SurroundingCard>> m_surroundingArray;
    std::vector<std::shared_ptr<SurroundingCard>> m_pinArray;
    int m_currentPage = 0;
    int m_pages = 0;
    // Replies to a query that a newer first page replaced are dropped.
    int m_generation = 0;
    // The next map page asked from the server; a failed answer puts the page number back.
    bool m_pageAwaited = false;

    MenuTable *m_menuTable = nullptr;
    NoDataView *m_emptyView = nullptr;
    pf::MapView *m_mapView = nullptr;
    pf::Label *m_annoTipsLbl = nullptr;
    pf::Button *m_mapLeftBtn = nullptr;
    pf::Button *m_mapRightBtn = nullptr;
    pf::View *m_contentView = nullptr;
    pf::Label *m_titleLbl = nullptr;
    pf::Button *m_mapBtn = nullptr;
    pf::Label *m_distanceLbl = nullptr;
    pf::Label *m_addressLbl = nullptr;
    pf::Label *m_categoryLbl = nullptr;
    pf::Button *m_distanceBtn = nullptr;
    pf::Button *m_addressBtn = nullptr;
    pf::Button *m_categoryBtn = nullptr;
    pf::ImageView *m_distanceArrow = nullptr;
    pf::ImageView *m_addressArrow = nullptr;
    pf::ImageView *m_categoryArrow = nullptr;
    pf::Button *m_searchBtn = nullptr;
};
