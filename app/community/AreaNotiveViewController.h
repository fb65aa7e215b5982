// The community notices ("E通知"): the first page of the current community's notices on four paged
// lists, every notice on the first and the notices of the server's first three categories on the next
// three, under a bar of category buttons, with a local keyword search over the loaded notices. Until the
// first notices arrive, a failed load leaves words in the pages' place that ask again when tapped.
#pragma once

#include "app/community/AreaNotifieModel.h"
#include "app/repairs/CategoryModel.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TextField.h"

#include <QList>
#include <QPointer>

class AreaNotiveViewController : public BaseViewController,
                                 public pf::ScrollViewDelegate,
                                 public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static inline const QString kPageName = QStringLiteral("AreaNotiveView");
    static constexpr int kCategoryTag = 5;
    static constexpr int kNoticeTag = 6;
    static constexpr int kPages = 4;

    AreaNotiveViewController();
    ~AreaNotiveViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backPressed(pf::Control *sender) override;

    void loadNotifyCategory();
    void loadNotifys(int categoryId, const QString &contact);
    void reponseDatas(const QJsonObject &data, int tag) override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    // Rebuilds the four pages from the notices shown (the search's or all).
    void reloadData();
    void buttonEvents(int tag);
    void scrollViewDidEndDecelerating(pf::ScrollView *scrollView) override;
    bool textFieldShouldReturn(pf::TextField *textField) override;

    // The card icon's image name for a category name; empty when no category matches.
    QString iconNameFor(const QString &categoryName) const;

    const QList<CategoryModel> &categoryModels() const { return m_categoryModels; }
    const QList<AreaNotifieModel> &alls() const { return m_alls; }
    const QList<AreaNotifieModel> &searchs() const { return m_searchs; }
    bool isSearch() const { return m_isSearch; }
    int mType() const { return m_mType; }
    pf::View *barView() const { return m_barView; }
    pf::Button *categoryButton(int tag) const;
    pf::TextField *searchTextField() const { return m_searchTextField; }
    pf::ScrollView *mScrollView() const { return m_mScrollView; }
    pf::ScrollView *page(int tag) const;
    // Shown in the pages' place after a failed load, until the first notices arrive.
    pf::Button *reloadButton() const { return m_reload; }

private:
    void initViews();
    pf::View *getChildView(qreal y, const AreaNotifieModel &model) const;
    void selectPage(int page);
    // Asks again for what the failed load did not bring: the categories, or the notices after them.
    void loadAgain();

    QList<CategoryModel> m_categoryModels;
    QList<AreaNotifieModel> m_alls;
    QList<AreaNotifieModel> m_searchs;
    bool m_isSearch = false;
    int m_mType = 1;
    qreal m_mainHeight = 0;
    bool m_noticesArrived = false;
    QPointer<pf::View> m_barView;
    QPointer<pf::TextField> m_searchTextField;
    QPointer<pf::ScrollView> m_mScrollView;
    QPointer<pf::Button> m_reload;
};
