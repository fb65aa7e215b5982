/*
 * Shows and hides the app's progress HUD and notice banner on the window from AppContext. Every
 * call does nothing while there is no window. The hide calls act on whatever HUD is currently on
 * the window, so they pair with an earlier showLoading. hideLoadingWithErr alone falls back to a
 * fresh error HUD when none is showing.
 */
#include "app/shell/Hud.h"

#include "app/shell/AppContext.h"
#include "platform/ui/NoticeBanner.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Window.h"

namespace hud {

namespace {

pf::Window *window()
{
    return AppContext::window();
}

// The app's notice: blue, with moving lines, the text as its title.
pf::NoticeBanner::Args noticeArgs(const QString &text, double interval)
{
    pf::NoticeBanner::Args args;
    args.title = text;
    args.seconds = interval;
    args.style = pf::NoticeBanner::Style::Blue;
    args.background = pf::NoticeBanner::Background::Lines;
    return args;
}

} // namespace

void showLoading(const QString &text)
{
    // A null text gets the default wording; an empty but non-null text shows as given.
    if (pf::Window *host = window())
        pf::ProgressHud::show(text.isNull() ? QStringLiteral("正在提交数据，请稍后…") : text,
                              pf::ProgressHud::MaskType::Clear, host);
}

void hideLoading()
{
    if (pf::Window *host = window())
        pf::ProgressHud::dismiss(host);
}

void hideSpinning()
{
    pf::Window *host = window();
    pf::ProgressHud *hud = host ? pf::ProgressHud::current(host) : nullptr;
    // Only a spinning HUD is dismissed; a success or error HUD keeps its own time.
    if (hud && hud->state() == pf::ProgressHud::State::Spinning)
        pf::ProgressHud::dismiss(host);
}

void hideLoadingWithSuc(const QString &text, double interval)
{
    pf::Window *host = window();
    // Turns the current HUD into a success; without one, nothing shows.
    if (pf::ProgressHud *hud = host ? pf::ProgressHud::current(host) : nullptr)
        hud->showSuccess(text, interval);
}

void hideLoadingWithErr(const QString &text, double interval)
{
    pf::Window *host = window();
    if (pf::ProgressHud *hud = host ? pf::ProgressHud::current(host) : nullptr)
        hud->showError(text, interval);
    else
        showErrMsg(text, interval);
}

void showSucMsg(const QString &text, double interval)
{
    if (pf::Window *host = window())
        pf::ProgressHud::show(QString(), pf::ProgressHud::MaskType::None, host)
            ->showSuccess(text.isNull() ? QStringLiteral("成功") : text, interval);
}

void showErrMsg(const QString &text, double interval)
{
    if (pf::Window *host = window())
        pf::ProgressHud::show(QString(), pf::ProgressHud::MaskType::None, host)
            ->showError(text.isNull() ? QStringLiteral("失败") : text, interval);
}

void showNetworkError()
{
    if (pf::Window *host = window())
        pf::ProgressHud::show(QString(), pf::ProgressHud::MaskType::None, host)
            ->showError(QStringLiteral("网络错误"), 1.0);
}

void showNoticeMsg(const QString &text, double interval)
{
    if (pf::Window *host = window())
        pf::NoticeBanner::show(noticeArgs(text, interval), host);
}

void showNoticeMsg(const QString &text, double interval, std::function<void()> block)
{
    pf::Window *host = window();
    if (!host)
        return;
    pf::NoticeBanner::Args args = noticeArgs(text, interval);
    // Unlike the plain notice, this one shows at no offset and no delay, with a disclosure sign;
    // block runs when the banner is tapped.
    args.offset = 0;
    args.delay = 0;
    args.showsDisclosure = true;
    args.tapped = std::move(block);
    pf::NoticeBanner::show(args, host);
}

} // namespace hud
