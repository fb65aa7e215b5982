/*
 * Runs the password change screen: two secure fields and a submit button in a scroll view, with a
 * full-size control behind them that ends editing when tapped. submitClicked checks both fields,
 * sends the change and shows the outcome. On success, followNewPassword finds the user's phone
 * number among the stored credentials and passes the new password on before the screen pops.
 */
#include "app/account/ChangePswViewController.h"

#include "app/account/AccountSupport.h"
#include "app/account/LoginSession.h"
#include "app/common/AppStyle.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/net/BaseHttpClient.h"
#include "app/net/LMClientAPI.h"
#include "app/shell/Hud.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

namespace {

// Empty when the record is absent or lacks the key.
QString text(const std::optional<QJsonObject> &record, const QString &key)
{
    return record ? record->value(key).toString() : QString();
}

} // namespace

ChangePswViewController::ChangePswViewController() = default;
ChangePswViewController::~ChangePswViewController() = default;

void ChangePswViewController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("修改密码"), true);
    buildViews();
    if (pf::Screen::isTall()) {
        UIViewIPhone5View::fixYForIPhone5(m_sv, false, true);
        UIViewIPhone5View::fixYForIPhone5(m_control, false, true);
    }
}

void ChangePswViewController::buildViews()
{
    // The scroll view starts under the top bar image, or at 64 when there is no bar image.
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    m_sv =
        pf::add(view(), new pf::ScrollView(QRectF(0, top, 320, 416)), {.background = AppColor::pageGrey()});
    m_sv->setContentSize(QSizeF(320, 416));
    // A tap on the background, away from the fields, ends editing through bgClicked.
    m_control = pf::add(m_sv, new pf::Control(QRectF(0, 0, 320, 416)));
    m_control->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { bgClicked(); });

    m_txtOld = pf::add(m_sv, account::makeField(QRectF(20, 20, 280, 42), QStringLiteral("当前密码")));
    m_txtOld->setSecureTextEntry(true);
    m_txtPsw = pf::add(m_sv, account::makeField(QRectF(20, 72, 280, 42), QStringLiteral("新的密码")));
    m_txtPsw->setSecureTextEntry(true);
    m_submitBtn = pf::add(m_sv, account::makeMainButton(QRectF(20, 134, 280, 44), QStringLiteral("提交")));
    m_submitBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { submitClicked(); });
}

void ChangePswViewController::submitClicked()
{
    const QString oldPassword = m_txtOld->text();
    const QString newPassword = m_txtPsw->text();
    // Only input that is blank after trimming is refused; the untrimmed text is what gets sent.
    if (account::trimmed(oldPassword).isEmpty()) {
        hud::showErrMsg(QStringLiteral("请输入旧密码"), 2);
        return;
    }
    if (account::trimmed(newPassword).isEmpty()) {
        hud::showErrMsg(QStringLiteral("请输入新密码"), 2);
        return;
    }
    // Editing ends before the loading indicator shows, so the keyboard goes away first.
    view()->endEditing(true);
    hud::showLoading(QStringLiteral("修改密码..."));
    LMClientAPI::changePasswordWithPassword(
        oldPassword, newPassword, this,
        [this, newPassword](const QString &, const QJsonObject &) {
            hud::hideLoadingWithSuc(QStringLiteral("更新密码成功!"), 1);
            // The credentials follow the new password before the pop; newPassword was captured by
            // value when the request was sent.
            followNewPassword(newPassword);
            popIfNavigated(true);
        },
        [](const QString &, const pf::HttpError &error) {
            // The server's own reason, or the network's; a bare refusal means the old password was wrong.
            const bool bareRefusal = error.code == BaseHttpClient::kServerErrorCode &&
                                     error.description == BaseHttpClient::kServerError;
            // A reply with kServerErrorCode and the generic kServerError text, or one with no
            // description at all, shows kWrongPassword. Any other description is shown as it came.
            hud::hideLoadingWithErr(
                bareRefusal || error.description.isEmpty() ? kWrongPassword : error.description, 2);
        });
}

void ChangePswViewController::followNewPassword(const QString &password)
{
    const std::optional<QJsonObject> relogin = LocalData::fetchNormalUserInfo();
    const std::optional<QJsonObject> remembered = LocalData::getRememberAccount();
    // The phone number is looked up in order: the normal user record's name, then the remembered
    // account's admin if remembering is on, then the user detail's mobile. If none is found,
    // nothing is updated.
    QString mobile = text(relogin, QStringLiteral("name"));
    if (mobile.isEmpty() && LocalData::getRemember())
        mobile = text(remembered, QStringLiteral("admin"));
    if (mobile.isEmpty()) {
        if (const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail())
            mobile = user->mobile;
    }
    if (mobile.isEmpty())
        return;
    LoginSession::passwordChanged(mobile, password);
    // The normal user record is written only when none was found; an existing one goes through
    // passwordChanged alone.
    if (!relogin)
        LocalData::updateNormalUserInfo(mobile, password);
}

void ChangePswViewController::bgClicked()
{
    view()->endEditing(true);
}

void ChangePswViewController::backClicked()
{
    popIfNavigated(true);
}

void ChangePswViewController::backPressed(pf::Control *)
{
    backClicked();
}
