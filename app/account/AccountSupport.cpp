/*
 * Helpers shared by the account screens: trimming input, checking a reply, building the agreement
 * addresses, and making styled controls. Each make function allocates its control with new, styles
 * it with the app's colours and fonts, and returns it for the caller to place in a view.
 */
#include "app/account/AccountSupport.h"

#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"

namespace account {

QString trimmed(const QString &text)
{
    return text.trimmed();
}

bool isOk(const QJsonObject &reply)
{
    // The ISNull check runs first, so a nil reply never reaches the "ok" lookup. After that, only
    // an "ok" that pf::intValue reads as 1 passes, so 0 or 2 fail.
    return !ISNull::isNilOfSender(reply) && pf::intValue(reply.value(QLatin1String("ok"))) == 1;
}

QString agreementBaseUrl()
{
    // Reads the address stored under kAgreementBaseUrlKey, falling back to the current
    // environment's API base. Any trailing slash is dropped so agreementUrl's "/xieyiApp" is
    // joined with exactly one "/".
    return AppEnvironment::withoutTrailingSlash(
        AppEnvironment::serviceAddress(kAgreementBaseUrlKey, AppEnvironment::current().apiBaseUrl()));
}

QString agreementUrl()
{
    return agreementBaseUrl() + QStringLiteral("/xieyiApp");
}

void applyPasswordShown(pf::Button *button, pf::TextField *field, bool shown)
{
    // The title names what the next tap does: while the text is shown it offers "hide". Secure
    // entry is always the inverse of `shown`.
    button->setTitle(shown ? QStringLiteral("隐藏密码") : QStringLiteral("显示密码"), pf::Control::Normal);
    field->setSecureTextEntry(!shown);
}

void styleCheckBox(pf::Button *box)
{
    box->setBackgroundColor(pf::Color::whiteColor());
    box->setBorderWidth(1);
    box->setBorderColor(AppColor::checkBorder());
    box->setCornerRadius(3);
    // Normal state has no title, and both selected and selected-plus-highlighted show the tick. So
    // pressing a checked box keeps the tick visible.
    box->setTitle(QString(), pf::Control::Normal);
    box->setTitle(QStringLiteral("✓"), pf::Control::Selected);
    box->setTitle(QStringLiteral("✓"), pf::Control::Selected | pf::Control::Highlighted);
    box->setTitleColor(AppColor::brand(), pf::Control::Selected);
    box->setFont(pf::Font::boldSystemFont(15));
}

pf::TextField *makeField(const QRectF &frame, const QString &placeholder)
{
    auto *field = new pf::TextField(frame);
    field->setPlaceholder(placeholder);
    field->setBackgroundColor(pf::Color::whiteColor());
    field->setCornerRadius(4);
    field->setBorderWidth(1);
    field->setBorderColor(AppColor::fieldBorder());
    field->setFont(AppFont::input());
    field->setClearButtonMode(pf::TextField::ClearButtonMode::WhileEditing);
    return field;
}

pf::Button *makeTextButton(const QRectF &frame, const QString &title)
{
    auto *button = new pf::Button(frame);
    button->setTitle(title);
    button->setTitleColor(AppColor::brand());
    button->setFont(AppFont::small());
    return button;
}

pf::Button *makeMainButton(const QRectF &frame, const QString &title)
{
    auto *button = new pf::Button(frame);
    button->setTitle(title);
    button->setTitleColor(pf::Color::whiteColor());
    button->setFont(pf::Font::boldSystemFont(17));
    button->setBackgroundImage(pf::Image::named(QStringLiteral("login_btn_lgn.png")));
    return button;
}

} // namespace account
