// The merchant search map: merchants around the resident's community found by keyword (one request of at
// most 20 within 10 000 m), shown as a list or, flipped over, as pins on a map. The terms searched are
// kept per user (five at most) and offered under the field while it is edited. A row, or a pin callout's
// "详情", opens the merchant as the nearby tab does.
#pragma once

#include "app/merchants/nearby/MerchantTableVlewDelegate.h"
#include "app/merchants/nearby/SurroundingCard.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/device/MapViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"

#include <QJsonObject>
#include <QStringList>
#include <vector>

namespace pf {
class Button;
class ImageView;
class Label;
class MapView;
class TableView;
} // namespace pf

class SearchSurroundController : public PVBaseViewController,
                                 public pf::TableViewDataSource,
                                 public pf::TableViewDelegate,
                                 public pf::TextFieldDelegate,
                                 public pf::MapViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString bid READ bid WRITE setBid)
    Q_PROPERTY(QJsonObject community READ community WRITE setCommunity)
public:
    static constexpr int kMapContainerTag = 201;
    static constexpr int kListTag = 202;
    static constexpr int kHistoryLabelTag = 200;

    SearchSurroundController();
    ~SearchSurroundController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backPressed(pf::Control *sender) override;

    QString bid() const { return m_bid; }
    void setBid(const QString &bid) { m_bid = bid; }
    const QJsonObject &community() const { return m_community; }
    void setCommunity(const QJsonObject &community) { m_community = community; }

    // Actions.
    void searchBnt();
    void mapBnt();
    void controlTouchDown();
    void deleteHistory();
    void showMerchantDetailOfSelectedWith(int index);
    void keyboardHide();

    // The search field.
    void textFieldDidBeginEditing(pf::TextField *textField) override;

    // The history table.
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 44; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void scrollViewWillBeginDragging(pf::ScrollView *scrollView) override;

    // The map.
    pf::AnnotationView *viewForAnnotation(pf::MapView *map, pf::Annotation *annotation) override;
    void didAddAnnotationViews(pf::MapView *map, const std::vector<pf::AnnotationView *> &views) override;

    // What the screen holds, for its readers.
    const QStringList &historyArray() const { return m_historyArray; }
    const std::vector<std::shared_ptr<SurroundingCard>> &merchantArray() const { return m_merchantArray; }
    bool mapShown() const { return m_mapShown; }

private:
    void readHistoryFormLocal();
    void storeTerm(const QString &term);
    void clearHits();
    void searchMerchants(const QString &term);
    void showLocation();
    pf::View *historyFooter();

    QJsonObject m_community;
    QString m_bid;
    QString m_lat;
    QString m_lon;
    QStringList m_historyArray;
    std::vector<std::shared_ptr<SurroundingCard>> m_merchantArray;
    MerchantTableVlewDelegate m_merchantDelegate{this};
    bool m_mapShown = false;

    pf::View *m_control = nullptr;
    pf::ImageView *m_image = nullptr;
    pf::Label *m_searchLabel = nullptr;
    pf::ImageView *m_merchantImage = nullptr;
    pf::TextField *m_searchTextField = nullptr;
    pf::Button *m_searchBnt = nullptr;
    pf::Button *m_mapBnt = nullptr;
    pf::TableView *m_merchantTableView = nullptr;
    pf::TableView *m_historyTable = nullptr;
    pf::View *m_mapView = nullptr;
    pf::MapView *m_map = nullptr;
};
