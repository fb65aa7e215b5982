// The plan screens of the two kinds that offset property fees, "冲抵物业费" ("PropertyActivity") and
// "冲抵往期费用" ("PropertyFees"), are one screen: the resident's first offset address (or the form for a
// first one), the address card with the address list and the add button, the repeat-join check of the
// kind, the joined notice, the plan rows and the hand-over to the order confirmation. What differs between
// the two is their row of `Differences` and the steps a kind overrides: what follows an address, the
// reply of the repeat-join check, its own replies and the figures it adds to the hand-over.
//
// Replies that belong to an address the resident has since left are dropped: the requests about an
// address go out under a context object that every address change replaces.
#pragma once

#include "app/account/AddCommunityViewControllerDelegate.h"
#include "app/feeoffset/EChangeCommunityDeleGate.h"
#include "app/feeoffset/OffsetAddressCard.h"
#include "app/feeoffset/OffsetAddressForm.h"
#include "app/feeoffset/PlanHandOver.h"
#include "app/feeoffset/PlanTable.h"
#include "app/feeoffset/ReplyContext.h"
#include "app/propertyfee/records/AddressListModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>

class OffsetPlanScreen : public BaseViewController,
                         public EChangeCommunityDeleGate,
                         public AddCommunityViewControllerDelegate {
    Q_OBJECT
public:
    enum Tag { AddressListTag = 1001, RepeatTag = 1003 };
    static inline const QString kJoined =
        QStringLiteral("该地址已经参加过该活动，请选择其它的冲抵地址或者增加新的冲抵地址进行预存");

    // Where the two kinds differ in texts and look.
    struct Differences {
        QString title;
        QString model;
        QString formHeading;
        // "保存成功" in the success mark, or in the toast.
        bool savedAsSuccessMark = false;
        OffsetAddressCard::Texts card;
        // "预存记录" on the title bar from the start, or once the address card is built.
        bool recordsButtonAtStart = false;
    };

    OffsetPlanScreen(const Differences &differences, const EReduceCell::Look &look);
    ~OffsetPlanScreen() override;

    void viewDidLoad() override;
    virtual void loadDefaultData();
    void backPressed(pf::Control *sender) override;
    void rightButtonPressed(pf::Control *sender) override;

    void getTheEReduceAddressListWithV(const QString &v, const QString &isActivity, const QString &page,
                                       const QString &pageSize);
    void checkRepeatOrderWithSkyvaneUnit(const QString &unit);
    void reponseDatas(const QJsonObject &data, int tag) override;

    void createNoAddressView();
    void createScrollView();
    void creatBaseView();
    void createHaveJoinReduceView();
    void recordButtonClicked();
    void changeAddress();
    void addAddress();
    void countTheMoney();

    void sentCommunityID(const QString &communityID, const QString &communityName, const QString &bulidID,
                         const QString &bulid, const QString &roomID, const QString &room,
                         const QString &skyvaneId, const QString &regionsName,
                         const QString &addressID) override;
    void addressListIsNullCreateTheNoAddressView() override;
    bool modificationFinish() override;

    OffsetAddressForm *form() const { return m_form; }
    OffsetAddressCard *card() const { return m_card; }
    PlanTable *planTable() const { return m_planTable; }

protected:
    // After the address list's first entry was shown on a fresh card.
    virtual void addressShown() = 0;
    // After the resident chose another address in the offset address list.
    virtual void addressChosen() = 0;
    virtual void repeatAnswered(const QJsonObject &data) = 0;
    // Replies of the screen's own tags.
    virtual void screenReply(const QJsonObject &data, int tag) = 0;
    // Takes the kind's panels off the scroll view.
    virtual void removePanels() = 0;
    // The kind's figures on top of the shared hand-over.
    virtual void completeHandOver(PlanHandOver &values) const = 0;
    // Before the address list is asked.
    virtual void addressesAsked() {}

    // A fresh context for the requests of the shown address; the replies of the old one are dropped.
    QObject *freshAddressContext() { return m_addressContext.fresh(); }
    QObject *addressContext() { return m_addressContext.current(); }
    void removeJoinedNotice() { removeView(m_haveJoinReduceView); }
    void askAddresses();
    template <class V> static void removeView(QPointer<V> &view)
    {
        if (view) {
            view->removeFromSuperview();
            view->deleteLater();
        }
        view = nullptr;
    }

    QString m_communityID, m_communityName, m_bulidID, m_bulidName, m_roomID, m_roomName;
    QString m_skyvaneId, m_regionName, m_addressID;
    AddressListModel m_paModel;
    PlanTable *m_planTable = nullptr;
    QPointer<pf::ScrollView> m_scrollView;

private:
    void addressListAnswered(const QJsonObject &data);

    const Differences &m_differences;
    PlanHandOver m_chosen;
    QPointer<OffsetAddressForm> m_form;
    QPointer<OffsetAddressCard> m_card;
    QPointer<pf::View> m_noAddressView;
    QPointer<pf::View> m_haveJoinReduceView;
    ReplyContext m_addressContext{this};
};
