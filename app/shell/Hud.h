// The app-wide HUD and notices, shown over the application delegate's window; with no delegate nothing
// is shown. Screens call these; the delegate's operations of the same names forward here.
#pragma once

#include <QString>
#include <functional>

namespace hud {

// A null text takes the default of each operation ("正在提交数据，请稍后…", "成功", "失败"); the
// hide-with-mark operations show the mark alone, and only over a HUD already shown.
void showLoading(const QString &text = QString());
void hideLoading();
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
