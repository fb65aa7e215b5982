/*
 * Shows and edits the signed-in user's profile as a three-section table: section 0 holds the
 * avatar row and five text rows, section 1 opens the password change and section 2 saves. Edits to
 * nickname and name go into m_user, a copy of the stored detail, and reach the store only when
 * updateUserInfo's request succeeds. The avatar is picked from the camera or the library, scaled
 * and sent as JPEG, and its new address is stored. The address row opens a UserAddressView popup
 * whose callback reloads the user. Each successful change is reported through the delegate's
 * updateProfileSuc.
 */
#include "app/account/ProfileViewController.h"

#include "app/account/ChangePswViewController.h"
#include "app/account/IconCell.h"
#include "app/account/LogoutCell.h"
#include "app/account/TextCell.h"
#include "app/common/AppStyle.h"
#include "app/common/StringHelper.h"
#include "app/net/LMClientAPI.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/device/ImageOps.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QUrl>

namespace {

// The avatar row (section 0, row 0) is taller than every other row.
constexpr qreal kIconRowHeight = 77;
constexpr qreal kRowHeight = 44;
constexpr qreal kSectionGap = 5;
// The wait before hiding the tab bar again after the address popup closes.
constexpr double kTabBarDelay = 0.1;

bool isBlank(const QString &text)
{
    // Whitespace-only text counts as blank, e.g. "  ".
    return text.trimmed().isEmpty();
}

pf::View *gapView()
{
    // A fresh clear view for each header and footer; the height methods give the table kSectionGap
    // for each of them.
    return pf::setProps(new pf::View(QRectF(0, 0, 320, 1)), {.background = pf::Color::clear()});
}

} // namespace

ProfileViewController::ProfileViewController(const QJsonObject &detail) : m_customer(detail) {}

ProfileViewController::~ProfileViewController()
{
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    // Detaches the table and the popup from this controller so neither calls back into it after
    // destruction.
    if (m_tv) {
        m_tv->setDataSource(nullptr);
        m_tv->setDelegate(nullptr);
    }
    if (m_addressView)
        m_addressView->setDelegate(nullptr);
    m_delegate = nullptr;
}

void ProfileViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("个人资料"), true);
    // The order fixes the row numbers used below: 0 avatar, 1 nickname, 2 community, 3 name, 4
    // address, 5 mobile.
    m_data = {QStringLiteral("头像"), QStringLiteral("昵称"), QStringLiteral("小区"),
              QStringLiteral("姓名"), QStringLiteral("地址"), QStringLiteral("手机")};
    // The table starts under the top bar image, or at 64 without one, and fills the rest of a
    // 480-point screen; tall screens then adjust it.
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    m_tv = pf::add(view(), new pf::TableView(QRectF(0, top, 320, 480 - top)),
                   {.background = AppColor::baseBackground()});
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_tv, false, true);
    m_tv->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    m_tv->setDataSource(this);
    m_tv->setDelegate(this);
    listenToKeyboard();
    // Without a log-in m_user stays empty: the rows show only placeholders, and saving, editing
    // into m_user and the portrait image all do nothing.
    if (LMUserDetail::isLogin()) {
        m_user = LMUserDetail::getUserDetail();
    } else {
        auto *alert = new pf::AlertView(QStringLiteral("提示"), QStringLiteral("请登录再操作"), nullptr,
                                        QStringLiteral("确定"));
        alert->show(view()->window());
    }
    m_tv->reloadData();
}

void ProfileViewController::viewWillAppear(bool animated)
{
    PVBaseViewController::viewWillAppear(animated);
    // Hides the tab bar on every appearance, including the return from a pushed screen.
    if (pvTabBarController())
        pvTabBarController()->setTabBarHidden(true);
}

void ProfileViewController::listenToKeyboard()
{
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    center.addObserver(
        this, QString(pf::Keyboard::WillShowNotification), [this](const pf::Notification &note) {
            // Converts the keyboard's end frame into this view's coordinates and uses its height
            // as the bottom inset, so the lower rows can scroll above the keyboard.
            const QRectF end = note.userInfo.value(QString(pf::Keyboard::FrameEndUserInfoKey)).toRectF();
            const QRectF inView = view()->convertRectFrom(end, nullptr);
            pf::EdgeInsets insets = m_tv->contentInset();
            insets.bottom = inView.height();
            m_tv->setContentInset(insets);
        });
    center.addObserver(this, QString(pf::Keyboard::WillHideNotification),
                       [this](const pf::Notification &) { m_tv->setContentInset(pf::EdgeInsets{}); });
}

void ProfileViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

// Table

int ProfileViewController::numberOfSectionsInTableView(pf::TableView *)
{
    return 3;
}

int ProfileViewController::numberOfRowsInSection(pf::TableView *, int section)
{
    // Section 0 has one row per label in m_data (six); the other two sections have one row each.
    return section == 0 ? int(m_data.size()) : 1;
}

qreal ProfileViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    return indexPath.section == 0 && indexPath.row == 0 ? kIconRowHeight : kRowHeight;
}

qreal ProfileViewController::heightForHeaderInSection(pf::TableView *, int)
{
    return kSectionGap;
}

qreal ProfileViewController::heightForFooterInSection(pf::TableView *, int)
{
    return kSectionGap;
}

pf::View *ProfileViewController::viewForHeaderInSection(pf::TableView *, int)
{
    return gapView();
}

pf::View *ProfileViewController::viewForFooterInSection(pf::TableView *, int)
{
    return gapView();
}

pf::TableViewCell *ProfileViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                const pf::IndexPath &indexPath)
{
    // Row 0 is the avatar; the image is set only when the user's portrait URL passes
    // StringHelper::complyWithTheRulesOfImage.
    if (indexPath.section == 0 && indexPath.row == 0) {
        auto *cell =
            dynamic_cast<IconCell *>(tableView->dequeueReusableCellWithIdentifier(IconCell::kIdentifier));
        if (!cell)
            cell = new IconCell;
        cell->lblName()->setText(m_data.at(0));
        if (m_user && StringHelper::complyWithTheRulesOfImage(m_user->portraitUrl))
            cell->icon()->setImageURL(QUrl(m_user->portraitUrl));
        return cell;
    }
    if (indexPath.section == 0)
        return textRow(tableView, indexPath.row);

    // Sections 1 and 2 share LogoutCell and differ only in the text, colour and font set below.
    auto *cell =
        dynamic_cast<LogoutCell *>(tableView->dequeueReusableCellWithIdentifier(LogoutCell::kIdentifier));
    if (!cell) {
        cell = new LogoutCell;
        cell->setAccessoryType(indexPath.section == 1 ? pf::TableViewCell::AccessoryType::DisclosureIndicator
                                                      : pf::TableViewCell::AccessoryType::None);
    }
    if (indexPath.section == 1) {
        cell->logout()->setText(QStringLiteral("修改密码"));
        cell->logout()->setTextColor(pf::Color::black());
        cell->logout()->setFont(pf::Font::systemFont(16));
    } else {
        cell->logout()->setText(QStringLiteral("保 存"));
        cell->logout()->setTextColor(AppColor::brand());
        cell->logout()->setFont(pf::Font::systemFont(18));
    }
    return cell;
}

pf::TableViewCell *ProfileViewController::textRow(pf::TableView *tableView, int row)
{
    auto *cell =
        dynamic_cast<TextCell *>(tableView->dequeueReusableCellWithIdentifier(TextCell::kIdentifier));
    // The edit handler is attached only when the cell is created, so a reused cell keeps a single
    // handler.
    if (!cell) {
        cell = new TextCell;
        cell->txtContent()->addTarget(pf::Control::EditingChanged, [this](pf::Control *control) {
            textFieldWithText(static_cast<pf::TextField *>(control));
        });
    }
    pf::TextField *field = cell->txtContent();
    field->setDelegate(this);
    // Tags 10 + row let textFieldWithText tell the fields apart by comparing them with NicknameTag
    // and NameTag.
    field->setTag(10 + row);
    cell->lblName()->setText(m_data.at(row));
    cell->setAccessoryType(row == 4 ? pf::TableViewCell::AccessoryType::DisclosureIndicator
                                    : pf::TableViewCell::AccessoryType::None);

    // Only nickname (row 1) and name (row 3) can be edited; the other rows are shown in the
    // secondary colour.
    const bool editable = row == 1 || row == 3;
    field->setEnabled(editable);
    // The shown-only fields leave taps to their row (the address row opens the popup).
    field->setUserInteractionEnabled(editable);
    field->setTextColor(editable ? AppColor::bodyText() : AppColor::secondaryText());
    const bool shown = row == 2 || row == 4;
    const bool newLayout = pf::Screen::systemVersionNumber() >= 7.0f;
    // Rows 2 and 4 get a full-height field on system 7 and later and a shifted one before; the
    // other rows keep the 98, 10, 190, 34 frame.
    field->setFrame(!shown      ? QRectF(98, 10, 190, 34)
                    : newLayout ? QRectF(98, 0, 190, 44)
                                : QRectF(78, 10, 190, 34));

    // The hints are placeholders, so only what the user typed is ever saved.
    QString text;
    QString placeholder;
    const LMUserDetail *user = m_user ? &*m_user : nullptr;
    switch (row) {
    case 1:
        placeholder = QStringLiteral("设置昵称");
        if (user && !isBlank(user->nickname))
            text = user->nickname;
        break;
    case 2:
        if (user && !isBlank(user->communityName))
            text = user->communityName;
        break;
    case 3:
        placeholder = QStringLiteral("设置姓名");
        if (user && !isBlank(user->name))
            text = user->name;
        break;
    case 4:
        if (user)
            for (const QString &part : {user->communityName, user->buildName, user->room})
                if (!isBlank(part))
                    text += part;
        break;
    case 5:
        placeholder = QStringLiteral("设置手机");
        if (user && !isBlank(user->mobile))
            text = user->mobile;
        break;
    default:
        break;
    }
    field->setPlaceholder(placeholder);
    field->setText(text);
    return cell;
}

void ProfileViewController::textFieldWithText(pf::TextField *textField)
{
    // Makes the edited field first responder if it is not editing yet.
    if (!textField->isEditing())
        textField->becomeFirstResponder();
    // Text made only of spaces is cleared, so "  " becomes "" and a blank nickname or name is
    // never kept.
    if (isBlank(textField->text()) && !textField->text().isEmpty())
        textField->setText(QString(QLatin1String("")));
    if (!m_user)
        return;
    // Only the nickname and name fields write into m_user; the change reaches the store only
    // through a successful save.
    if (textField->tag() == NicknameTag)
        m_user->nickname = textField->text();
    else if (textField->tag() == NameTag)
        m_user->name = textField->text();
}

bool ProfileViewController::textFieldShouldReturn(pf::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void ProfileViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // The avatar row, the address row, the password section and the save section each start their
    // own action; the other rows do nothing on tap.
    if (indexPath.section == 0 && indexPath.row == 0) {
        changeIcon();
    } else if (indexPath.section == 0 && indexPath.row == 4) {
        setUserAddress();
    } else if (indexPath.section == 1) {
        auto screen = std::make_unique<ChangePswViewController>();
        // The password screen gets the same tab bar screen as this one.
        screen->setTabBarScreen(tabBarScreen());
        pushIfNavigated(std::move(screen), true);
    } else if (indexPath.section == 2) {
        updateUserInfo();
    }
}

// Saving

void ProfileViewController::updateUserInfo()
{
    view()->endEditing(true);
    // Without a user the save does nothing and shows nothing.
    if (!m_user)
        return;
    hud::showLoading(QStringLiteral("提交中..."));
    // The request needs a text for each field: an absent one goes as the empty text.
    const auto orEmpty = [](const QString &text) {
        // A null text becomes "", while an empty one passes as it is.
        return text.isNull() ? QString(QLatin1String("")) : text;
    };
    LMClientAPI::updateCustomerInfoName(
        orEmpty(m_user->name), orEmpty(m_user->nickname), this,
        [this](const QString &, const QJsonObject &) {
            hud::hideLoadingWithSuc(QStringLiteral("更新资料成功"), 1);
            // Only on success is m_user, with its edits, written to the store, the delegate told
            // and the screen popped; a failure keeps the screen and the unsaved edits.
            LMUserDetail::updateUserDetail(m_user);
            tellSaved();
            popIfNavigated(true);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 0.8); });
}

void ProfileViewController::saveClicked(pf::Control *)
{
    // The same save as the section-2 row.
    updateUserInfo();
}

void ProfileViewController::tellSaved()
{
    if (m_delegate)
        m_delegate->updateProfileSuc();
}

// The avatar

void ProfileViewController::changeIcon()
{
    popupPicker();
}

void ProfileViewController::popupPicker()
{
    // Cancel plus two choices: the first is the camera and the second is the library.
    auto *sheet = new pf::ActionSheet(QString(), this, QStringLiteral("取消"), QString(),
                                      {QStringLiteral("拍照"), QStringLiteral("从相册选择")});
    sheet->showInView(view());
}

void ProfileViewController::clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex)
{
    if (buttonIndex == sheet->cancelButtonIndex())
        return;
    // Any button that is neither cancel nor the first other button picks the library.
    const pf::ImageSource source = buttonIndex == sheet->firstOtherButtonIndex()
                                       ? pf::ImageSource::Camera
                                       : pf::ImageSource::PhotoLibrary;
    pf::StandInDevices *devices = AppContext::devices();
    // With no devices, or a source that is not available, the pick ends silently.
    if (!devices || !devices->imagePicker.isSourceAvailable(source))
        return;
    // The picker may answer after this screen is gone, so the weak pointer guards the call.
    QPointer<ProfileViewController> self(this);
    devices->imagePicker.pick(source, true, [self](const pf::PickedImage &picked) {
        if (self)
            self->didFinishPickingImage(picked);
    });
}

QImage ProfileViewController::scaledForUpload(const QImage &picture)
{
    // Scaled through ImageOps::limitedTo with kLongestSide before it becomes the JPEG upload.
    return pf::ImageOps::limitedTo(picture, kLongestSide);
}

void ProfileViewController::didFinishPickingImage(const pf::PickedImage &picked)
{
    // A cancelled pick, or one without an edited image, clears m_iconSource, so updateIcon sends
    // nothing.
    if (picked.cancelled || picked.edited.isNull()) {
        m_iconSource = QImage();
        return;
    }
    const QImage &edited = picked.edited;
    m_iconSource = scaledForUpload(edited);
    // Logged only when scaling changed the size.
    if (m_iconSource.size() != edited.size())
        pf::log("new width:%@,new height:%@", double(m_iconSource.width()), double(m_iconSource.height()));
    updateIcon();
}

void ProfileViewController::updateIcon()
{
    if (m_iconSource.isNull())
        return;
    // The upload sends the JPEG at kJpegQuality under the form field "file".
    const QByteArray jpeg = pf::ImageOps::jpeg(m_iconSource, kJpegQuality);
    hud::showLoading(QStringLiteral("上传图片..."));
    LMClientAPI::uploadCustomerImage(
        {{QStringLiteral("file"), jpeg}}, this,
        [this](const QString &, const QJsonObject &reply) {
            hud::hideLoadingWithSuc(QStringLiteral("更新头像成功"), 1);
            // The HUD shows success even for an empty reply, but then the table is not reloaded
            // and the delegate is not told.
            if (reply.isEmpty())
                return;
            // Only the new address is stored: a reply without one keeps the avatar, and edits of the
            // nickname and name not saved yet stay unsaved.
            const QString url = reply.value(QLatin1String("url")).toString();
            if (m_user && !url.trimmed().isEmpty()) {
                m_user->portraitUrl = url;
                if (std::optional<LMUserDetail> stored = LMUserDetail::getUserDetail()) {
                    stored->portraitUrl = url;
                    LMUserDetail::updateUserDetail(stored);
                }
            }
            if (m_tv)
                m_tv->reloadData();
            tellSaved();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.5); });
}

// The address popup

void ProfileViewController::setUserAddress()
{
    // Only one popup at a time; a second tap on the address row while it is open is ignored.
    if (m_addressView)
        return;
    // Sized to the whole view and added on top of the table.
    m_addressView = new UserAddressView(view()->bounds());
    m_addressView->stopTimer();
    m_addressView->setDelegate(this);
    m_addressView->setHidden(false);
    view()->addSubview(m_addressView);
}

void ProfileViewController::userDelegateEvent()
{
    // Replaces m_user with the stored detail, so nickname and name edits not saved yet are
    // dropped.
    m_user = LMUserDetail::getUserDetail();
    m_tv->reloadData();
    tellSaved();
}

void ProfileViewController::hideAddressView()
{
    // The delegate is cleared before deleteLater, since Qt deletes the popup only later and it
    // must not call back in the meantime.
    if (m_addressView) {
        m_addressView->setHidden(true);
        m_addressView->setDelegate(nullptr);
        m_addressView->removeFromSuperview();
        m_addressView->deleteLater();
        m_addressView = nullptr;
    }
    // Runs whether or not a popup was open; each call replaces the timer held in m_tabBarTimer.
    m_tabBarTimer = pf::Timer::after(kTabBarDelay, this, [this] {
        if (pvTabBarController())
            pvTabBarController()->setTabBarHidden(true);
    });
}
