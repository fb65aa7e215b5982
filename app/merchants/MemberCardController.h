// Every card the member holds, one row each, as the home screen hands its list over (`cardsArray`): a
// row opens its card; a leftward swipe opens its menu of favourite and delete (behind "确定删除会员卡？");
// a deletion posts "addMemberSuccess" for the home screen. The screen loads nothing; its changes live in
// its own copy of the list.
#pragma once

#include "app/merchants/records/CardSwipeMenu.h"
#include "app/merchants/records/MemberCard.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <memory>

class MemberCardController : public PVBaseViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QList<std::shared_ptr<MemberCard>> cardsArray MEMBER cardsArray)
public:
    static constexpr qreal kRowHeight = 70;

    MemberCardController();
    ~MemberCardController() override;

    QList<std::shared_ptr<MemberCard>> cardsArray;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void deleteMemberCard(MemberCardCell *cell);

    CardSwipeMenu &menu() { return m_menu; }
    pf::TableView *tv() const { return m_tv; }

    int numberOfRowsInSection(pf::TableView *, int) override { return int(cardsArray.size()); }
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return kRowHeight; }
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    QPointer<pf::TableView> m_tv;
    QPointer<pf::ImageView> m_emptyImageView;
    CardSwipeMenu m_menu;
};
