/*
 * Builds the invitation screen inside a scroll view: a number field over an image, with an
 * address-book button, an explanatory note, four action buttons and four numbered tips. The
 * resident's own invitation code is requested as the view loads, and is stored when the reply
 * tagged kCodeTag reaches otherReply. Both share texts embed whatever code is held at that moment.
 * Typed numbers are cut to invitenumber::kLength characters, and numbers picked in the address
 * book arrive through passValue. The records and results buttons push the two
 * InviteRecordsController variants.
 */
#include "app/community/InviteViewController.h"

#include "app/common/ReplyText.h"
#include "app/community/BookAddressViewController.h"
#include "app/community/InviteNumber.h"
#include "app/community/InviteRecordsController.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/shell/version/Osprey.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

void InviteViewController::viewDidLoad()
{
    InviteFormViewController::viewDidLoad();
    setTitle(QStringLiteral("注册"), true);
    // The code stays empty until the code reply arrives, so a share made before then carries an
    // empty code in its text.
    m_invitationCode = QString(QLatin1String(""));
    // The request goes out before the views are built; its reply is handled later in otherReply
    // under kCodeTag.
    getInvitationCode();
    // The scroll view must exist before loadUiView and loadButtonView, because both add to
    // scrollView(). Its 500-point content height covers the last tip, which ends at 455 + 35 =
    // 490.
    addScrollView(QSizeF(320, 500), true);
    loadUiView();
    loadButtonView();
}

void InviteViewController::loadUiView()
{
    pf::View *sv = scrollView();
    pf::add(sv, new pf::ImageView(QRectF(10, 10, 300, 50)))
        ->setImage(pf::Image::named(QStringLiteral("numput.png")));
    addNumberField(QRectF(12, 18, 240, 32), QStringLiteral("请输入您好友的手机号"));
    auto *book = pf::add(sv, new pf::Button(QRectF(262, 15, 40, 40)));
    book->setBackgroundImage(pf::Image::named(QStringLiteral("bookadd.png")));
    book->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { addButtonPress(); });
    auto *note = pf::add(
        sv,
        new pf::Label(QRectF(10, 64, 300, 46),
                      QStringLiteral("系统将发送一条推荐短信到好友的手机上，好友可以通过地址下载安装Halvio，"
                                     "好友使用手机号码注册即可获得相应的奖励。")),
        {.background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = pf::Font::systemFont(12)});
    note->setNumberOfLines(3);
}

void InviteViewController::loadButtonView()
{
    pf::View *sv = scrollView();
    const QStringList titles = {QStringLiteral("立即邀请"), QStringLiteral("邀请记录"),
                                QStringLiteral("邀请战绩"), QStringLiteral("分享")};
    // Each action sits at the same index as its title. Each button captures its own copy of the
    // std::function, because this local array is gone once the method returns.
    const std::function<void()> actions[] = {[this] { sendButtonPressed(); }, [this] { buttonRecord(); },
                                             [this] { buttonSuccessInvite(); }, [this] { buttonEvent(); }};
    for (int i = 0; i < titles.size(); ++i) {
        // Buttons are stacked 50 points apart at y 120, 170, 220 and 270, each 40 high, which
        // leaves the tips box free at 320.
        auto *button = pf::add(sv, new pf::Button(QRectF(10, 120 + 50 * i, 300, 40)),
                               {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(18)});
        button->setTitle(titles.at(i));
        button->setBackgroundImage(pf::Image::named(QStringLiteral("btn1.png")));
        button->addTarget(pf::Control::TouchUpInside, [action = actions[i]](pf::Control *) { action(); });
    }
    pf::add(sv, new pf::ImageView(QRectF(10, 320, 300, 30)))
        ->setImage(pf::Image::named(QStringLiteral("tipsBg.png")));
    pf::add(sv, new pf::Label(QRectF(50, 325, 100, 20), QStringLiteral("温馨提示：")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(15)});
    const QStringList tips = {
        QStringLiteral(" 1、好友如果没能收到邀请短信，可以在邀请记录中再次邀请。"),
        QStringLiteral("2、邀请后,你也可以在邀请成功的页面使用微信、QQ等社交软件发送Halvio二维码给好友。"),
        QStringLiteral("3、邀请的奖励，可以在邀请战绩中查问。"),
        QStringLiteral("4、如果被邀请的用户注册到体验小区，暂时不发放红包奖励")};
    // The first gap is 40 points and the others 30; each label is 35 high and wraps to two lines.
    const qreal tops[] = {355, 395, 425, 455};
    for (int i = 0; i < tips.size(); ++i) {
        auto *tip = pf::add(sv, new pf::Label(QRectF(20, tops[i], 290, 35), tips.at(i)),
                            {.background = pf::Color::clear(),
                             .textColor = pf::Color::black(),
                             .font = pf::Font::systemFont(13)});
        tip->setNumberOfLines(2);
    }
}

void InviteViewController::getInvitationCode()
{
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/invitationCode")), {}, kCodeTag, Get);
}

void InviteViewController::otherReply(const QJsonObject &data, int tag)
{
    if (tag == kCodeTag)
        m_invitationCode = ReplyText::of(data, "invitationcode");
}

bool InviteViewController::textFieldShouldChangeCharacters(pf::TextField *textField, int location, int length,
                                                           const QString &replacement)
{
    // The check works on the text as it would be after the edit, so pastes and insertions in the
    // middle are caught too. Example, for a limit of 11: pasting 13 digits keeps the first 11 and
    // returns false, because the field's text has already been set directly.
    const QString result = textField->textAfterChange(location, length, replacement);
    if (result.size() > invitenumber::kLength) {
        textField->setText(result.left(invitenumber::kLength));
        return false;
    }
    return true;
}

void InviteViewController::sendButtonPressed()
{
    // Only an exact length passes. Shorter and longer entries both get the alert, and no request
    // is made.
    if (numberField()->text().size() != invitenumber::kLength) {
        (new pf::AlertView(QStringLiteral("温馨提示"), QStringLiteral("请正确输入手机号码"), nullptr,
                           QStringLiteral("确定")))
            ->show();
        return;
    }
    view()->endEditing(true);
    getUserDataConnection();
}

void InviteViewController::invitationSent()
{
    // Shown for one second once the invitation has been sent.
    hud::showSucMsg(QStringLiteral("已发送好友手机号"), 1.0);
}

void InviteViewController::addButtonPress()
{
    auto list = std::make_unique<BookAddressViewController>();
    // The address book reports the chosen number back through passValue on this delegate.
    list->setDelegate(this);
    pushIfNavigated(std::move(list), true);
}

void InviteViewController::passValue(const QString &number)
{
    // If the address-book helper can't normalise a number, it yields no value and the field keeps
    // its current text.
    if (const std::optional<QString> normalised = invitenumber::fromAddressBook(number))
        numberField()->setText(*normalised);
}

void InviteViewController::buttonRecord()
{
    pushIfNavigated(std::make_unique<InviteRecordViewController>(), true);
}

void InviteViewController::buttonSuccessInvite()
{
    pushIfNavigated(std::make_unique<SuccessRecordViewController>(), true);
}

QString InviteViewController::longShareText() const
{
    // The install link appears in the text itself, and buttonEvent also passes it as the share's
    // url.
    return QStringLiteral("我正在使用HalvioAPP，物业费，停车费轻松缴，E理财高收益无风险，10%"
                          "年化收益。赶紧下载HalvioAPP  ") +
           Osprey::installLink() +
           QStringLiteral(" ,我的邀请码是:%1,注册时一定要填写喔!").arg(m_invitationCode);
}

QString InviteViewController::shortShareText() const
{
    return QStringLiteral("我正在使用HalvioAPP，我的邀请码是:%1,注册时一定要填写喔!").arg(m_invitationCode);
}

void InviteViewController::buttonEvent()
{
    // Without a devices object, no share sheet is shown and the tap does nothing.
    if (pf::StandInDevices *devices = AppContext::devices())
        devices->shareKit.showShareSheet(
            {.content = longShareText(), .title = QString(), .url = Osprey::installLink(), .imagePath = {}});
}
