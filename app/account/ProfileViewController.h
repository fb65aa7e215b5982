// The logged-in resident's profile: the avatar (picked, cropped square, scaled to at most 1024 and
// uploaded at once), the nickname and the name (edited in place and saved together), the community, the
// address (its row opens the address popup) and the mobile number; a row for the password change and a
// save row. Its opener is told through ProfileControllerDelegate.
#pragma once

#include "app/account/ProfileControllerDelegate.h"
#include "app/account/UserAddressDelegate.h"
#include "app/account/UserAddressView.h"
#include "app/common/LMUserDetail.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/device/ImagePicker.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"

#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <optional>

class ProfileViewController : public PVBaseViewController,
                              public pf::TableViewDataSource,
                              public pf::TableViewDelegate,
                              public pf::TextFieldDelegate,
                              public pf::ActionSheetDelegate,
                              public UserAddressDelegate {
    Q_OBJECT
public:
    static constexpr int kLongestSide = 1024;
    static constexpr double kJpegQuality = 0.1;
    enum FieldTag { NicknameTag = 11, CommunityTag = 12, NameTag = 13, AddressTag = 14, MobileTag = 15 };

    explicit ProfileViewController(const QJsonObject &detail = {});
    ~ProfileViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Not held.
    ProfileControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(ProfileControllerDelegate *delegate) { m_delegate = delegate; }

    void textFieldWithText(pf::TextField *textField);
    void changeIcon();
    void popupPicker();
    void setUserAddress();
    void updateUserInfo();
    // The save action of a control: saves as the save row does.
    void saveClicked(pf::Control *sender);
    // The picked picture: the crop, scaled so that no side is above 1024, then uploaded.
    void didFinishPickingImage(const pf::PickedImage &picked);
    void updateIcon();
    void backPressed(pf::Control *sender) override;

    // The picture as it is uploaded: at most 1024 on its longer side.
    static QImage scaledForUpload(const QImage &picture);

    void userDelegateEvent() override;
    void hideAddressView() override;
    void clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex) override;
    bool textFieldShouldReturn(pf::TextField *textField) override;

    int numberOfSectionsInTableView(pf::TableView *tableView) override;
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(pf::TableView *tableView, int section) override;
    qreal heightForFooterInSection(pf::TableView *tableView, int section) override;
    pf::View *viewForHeaderInSection(pf::TableView *tableView, int section) override;
    pf::View *viewForFooterInSection(pf::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    pf::TableView *tv() const { return m_tv; }
    const std::optional<LMUserDetail> &user() const { return m_user; }
    const QJsonObject &customer() const { return m_customer; }
    const QImage &iconSource() const { return m_iconSource; }
    UserAddressView *addressView() const { return m_addressView; }

private:
    pf::TableViewCell *textRow(pf::TableView *tableView, int row);
    void listenToKeyboard();
    void tellSaved();

    QStringList m_data;
    QPointer<pf::TableView> m_tv;
    std::optional<LMUserDetail> m_user;
    QJsonObject m_customer;
    QImage m_iconSource;
    ProfileControllerDelegate *m_delegate = nullptr;
    QPointer<UserAddressView> m_addressView;
    pf::Timer m_tabBarTimer;
};
