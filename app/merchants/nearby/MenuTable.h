// The drop-down panel under the nearby tab's three filter buttons: option 1 the radius, 2 the community
// (a district column and a community column), 3 the category. Radii and categories come from the shipped
// lists "SurroundingRadius" and "Industry", districts from the district database, and communities from
// the server: the whole city once it has been asked with district "0", then filtered here. It reports the
// choice to its delegate and asks for no merchants itself.
#pragma once

#include "app/merchants/nearby/MenuTableDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <QJsonArray>

namespace pf {
class TableView;
} // namespace pf

class MenuTable : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kContentHeight = 245;
    static constexpr double kAnimationSeconds = 0.35;

    // Starts hidden and closed.
    explicit MenuTable(const QRectF &frame);

    MenuTableDelegate *delegate() const { return m_delegate; }
    void setDelegate(MenuTableDelegate *delegate) { m_delegate = delegate; }

    int selectedOption() const { return m_selectedOption; }
    bool openContentView() const { return m_openContentView; }
    const QJsonArray &categoryArray() const { return m_categoryArray; }
    const QJsonArray &districtArray() const { return m_districtArray; }
    const QJsonArray &communityArray() const { return m_communityArray; }
    const QJsonArray &allCommunityArray() const { return m_allCommunityArray; }

    // The current choice, set by the tab before it opens the menu.
    QString radiusid() const { return m_radiusid; }
    void setRadiusid(const QString &id) { m_radiusid = id; }
    QString categoryid() const { return m_categoryid; }
    void setCategoryid(const QString &id) { m_categoryid = id; }
    QString districtid() const { return m_districtid; }
    void setDistrictid(const QString &id) { m_districtid = id; }
    QString tempDistrictid() const { return m_tempDistrictid; }
    void setTempDistrictid(const QString &id) { m_tempDistrictid = id; }
    QString bid() const { return m_bid; }
    void setBid(const QString &bid) { m_bid = bid; }

    // The district column of that province and city ("全部" first).
    void loadCommunityInfomationOfDistrict(const QString &provinceid, const QString &cityid);
    // Shows the option's table(s); YES opens the panel (or switches an open one), NO closes it.
    void tableViewWithOption(int option, bool animation);
    // The dimmed background's tap: closes the panel and tells the delegate.
    void hide();
    void remeberCurrentDistrict();
    void rememberCommunity();
    // The community column of district `district` (none: the current district).
    void communityList(const QString &district = QString());

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    void prepareLayout();
    void fillData();
    void setContentHeight(qreal height);
    void selectRow(pf::TableView *table, const QJsonArray &rows, const char *key, const QString &value);

    MenuTableDelegate *m_delegate = nullptr;
    int m_selectedOption = 1;
    bool m_openContentView = false;
    QJsonArray m_categoryArray;
    QJsonArray m_distanceArray;
    QJsonArray m_districtArray;
    QJsonArray m_communityArray;
    QJsonArray m_allCommunityArray;
    QString m_radiusid;
    QString m_categoryid;
    QString m_districtid;
    QString m_tempDistrictid;
    QString m_bid;
    QJsonObject m_radius;
    QJsonObject m_category;
    QString m_provinceid;
    QString m_cityid;
    pf::View *m_contentView = nullptr;
    pf::TableView *m_globalTable = nullptr;
    pf::TableView *m_areaTable = nullptr;
    pf::TableView *m_communityTable = nullptr;
};
