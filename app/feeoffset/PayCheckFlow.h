// The steps that take a plan order to its pay page and back, shared by the pay step and the order detail:
// the pay check ("is_can_click"), the pay page in the web container, the payment-done question when the
// resident comes back, the result with the insurer's offer, and the insurer's page. The screen sends
// nothing itself: it calls these and forwards the replies of tags 1002 and 1003.
//
// Only http and https pages open; any other link, or none, shows "网络异常".
#pragma once

#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/ui/AlertView.h"

#include <QObject>
#include <QPointer>
#include <functional>

class PayCheckFlow : public QObject {
    Q_OBJECT
public:
    enum Tag { CheckTag = 1002, ResultTag = 1003 };
    static inline const QString kPayPageTitle = QStringLiteral("Fenmoor");
    static inline const QString kAlreadyJoined =
        QStringLiteral("该地址已经参加过该活动，请选择其它的冲抵地址或者增加新的冲抵地址进行预存");

    // `doneMessageEnding` ends the payment-done question ("\n\n" on the pay step, "\n" on the detail);
    // `payLink` answers the order's pay page when the check allows paying.
    PayCheckFlow(BaseViewController *screen, QString doneMessageEnding, std::function<QString()> payLink);

    // "去预存": asks whether the order may still be paid.
    void judgeIsCanClickWithOrderSn(const QString &orderSn, bool parking);
    // "预存完成": asks for the result and the insurer's offer.
    void checkIsPaySucesses(const QString &orderSn);
    // Replies of tags 1002 and 1003; false for any other tag.
    bool handleReply(const QJsonObject &data, int tag);
    // The screen came into view: after the pay page, asks whether the payment is done.
    void viewWillAppear();
    // "领取": the insurer's page.
    void comeInInsurance();
    // Pushes the web container with `url` under `title`, for http and https pages only.
    bool openPage(const QString &title, const QString &url);

    QString doneMessage() const;
    bool isShow() const { return m_isShow; }
    bool isComeBackWeb() const { return m_isComeBackWeb; }

private:
    // Sends the GET of `tag`, unless one of that tag is still out; its reply reaches the screen.
    void send(int tag, const QString &path);
    void showAnbangAlertView(const QString &message);
    pf::AlertView *showAlert(const QString &title, const QString &message, const QString &cancel,
                             const QStringList &others, std::function<void(int)> clicked);

    BaseViewController *m_screen;
    QString m_doneMessageEnding;
    std::function<QString()> m_payLink;
    QString m_orderSn;
    QString m_isCanClick;
    bool m_isShow = false;
    bool m_isComeBackWeb = false;
    QString m_anBangUrl;
    QString m_anBangTitle;
    // The offer alert keeps the message of the first offer.
    std::optional<QString> m_offerMessage;
    QPointer<pf::AlertView> m_shown;
    ScreenRequests m_requests{this};
};
