// The app-wide HUD and notices, shown over the application delegate's window; with no delegate nothing
// is shown. Screens call these; the delegate's operations of the same names forward here.
#pragma once

#include <QString>
#include <functional>

namespace hud {

// A null text takes the default of each operation ("正在提交数据，请稍后…", "成功", "失败").
// `hideLoadingWithSuc` shows its mark only over a HUD already shown; `hideLoadingWithErr` turns the HUD
// into the error mark, or shows the mark on its own when no HUD is up, so a failure is always said.
void showLoading(const QString &text = QString());
void hideLoading();
// Hides the loading HUD only while it still spins: a mark another operation turned it into stays.
void hideSpinning();
void hideLoadingWithSuc(const QString &text, double interval);
void hideLoadingWithErr(const QString &text, double interval);
void showSucMsg(const QString &text, double interval);
void showErrMsg(const QString &text, double interval);
// "网络错误" for 1 s.
void showNetworkError();
// The blue notice banner with the text as its title; the second form shows a disclosure mark and runs
// `block` when tapped.
void showNoticeMsg(const QString &text, double interval);
void showNoticeMsg(const QString &text, double interval, std::function<void()> block);

} // namespace hud
