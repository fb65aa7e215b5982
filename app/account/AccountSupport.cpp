#include "app/account/AccountSupport.h"

#include "app/common/AppEnvironment.h"
#include "app/common/Defaults.h"
#include "app/common/ISNull.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"

namespace account {

namespace {
const pf::Color kBrand = pf::Color::rgb255(84, 27, 134);
}

QString trimmed(const QString &text)
{
    return text.trimmed();
}

bool isOk(const QJsonObject &reply)
{
    return !ISNull::isNilOfSender(reply) && pf::intValue(reply.value(QLatin1String("ok"))) == 1;
}

QString agreementBaseUrl()
{
    const QJsonValue stored = defaults::value(kAgreementBaseUrlKey);
    QString base = stored.isString() && !stored.toString().trimmed().isEmpty()
                       ? stored.toString().trimmed()
                       : AppEnvironment::current().apiBaseUrl();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString agreementUrl()
{
    return agreementBaseUrl() + QStringLiteral("/xieyiApp");
}

PVAppDelegate *app()
{
    return PVAppDelegate::sharedAppDelegate();
}

void showLoading(const QString &text)
{
    if (PVAppDelegate *delegate = app())
        delegate->showLoading(text);
}

void hideLoading()
{
    if (PVAppDelegate *delegate = app())
        delegate->hideLoading();
}

void hideLoadingWithSuc(const QString &text, double seconds)
{
    if (PVAppDelegate *delegate = app())
        delegate->hideLoadingWithSuc(text, seconds);
}

void hideLoadingWithErr(const QString &text, double seconds)
{
    if (PVAppDelegate *delegate = app())
        delegate->hideLoadingWithErr(text, seconds);
}

void showSucMsg(const QString &text, double seconds)
{
    if (PVAppDelegate *delegate = app())
        delegate->showSucMsg(text, seconds);
}

void showErrMsg(const QString &text, double seconds)
{
    if (PVAppDelegate *delegate = app())
        delegate->showErrMsg(text, seconds);
}

void applyPasswordShown(pf::Button *button, pf::TextField *field, bool shown)
{
    button->setTitle(shown ? QStringLiteral("隐藏密码") : QStringLiteral("显示密码"), pf::Control::Normal);
    field->setSecureTextEntry(!shown);
}

void styleCheckBox(pf::Button *box)
{
    box->setBackgroundColor(pf::Color::whiteColor());
    box->setBorderWidth(1);
    box->setBorderColor(pf::Color::rgb255(180, 180, 180));
    box->setCornerRadius(3);
    box->setTitle(QString(), pf::Control::Normal);
    box->setTitle(QStringLiteral("✓"), pf::Control::Selected);
    box->setTitle(QStringLiteral("✓"), pf::Control::Selected | pf::Control::Highlighted);
    box->setTitleColor(kBrand, pf::Control::Selected);
    box->setFont(pf::Font::boldSystemFont(15));
}

pf::TextField *makeField(const QRectF &frame, const QString &placeholder)
{
    auto *field = new pf::TextField(frame);
    field->setPlaceholder(placeholder);
    field->setBackgroundColor(pf::Color::whiteColor());
    field->setCornerRadius(4);
    field->setBorderWidth(1);
    field->setBorderColor(pf::Color::rgb255(210, 210, 210));
    field->setFont(pf::Font::systemFont(16));
    field->setClearButtonMode(pf::TextField::ClearButtonMode::WhileEditing);
    return field;
}

pf::Button *makeTextButton(const QRectF &frame, const QString &title)
{
    auto *button = new pf::Button(frame);
    button->setTitle(title);
    button->setTitleColor(kBrand);
    button->setFont(pf::Font::systemFont(14));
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
