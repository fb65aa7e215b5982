// The door screen: opens the door of a scanned door code through one path of the door failover list,
// with the door's name asked for beside it, a turning spinner, the opening picture and a 15 s time-out.
// The outcome of the door-open call goes back to the failover list at most once: a refusal or an
// opened door marks the path healthy, a failure of the path itself (no connection, a bad status, a body
// that is not a dictionary, an empty one) marks it failed; a time-out and a screen left before an
// outcome report nothing.
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

namespace pf {
struct HttpError;
} // namespace pf

class PVTabBarViewController;

class EntranceGuardOpenController : public pf::ViewController, public pf::AlertViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString doorID READ doorID WRITE setDoorID)
    Q_PROPERTY(pf::ViewController *pvTabBarController READ tabBarScreen WRITE setTabBarScreen)
public:
    static constexpr double kTimeOut = 15.0;
    static constexpr double kSpinnerStep = 0.35;
    static constexpr double kOpenedHud = 2.5;
    static constexpr double kCycle = 3.0;
    static constexpr qreal kDoorLabelWidth = 134;
    static inline const QString kNoDoor = QStringLiteral("无效门禁信息");
    static inline const QString kServiceFault = QStringLiteral("服务异常");
    static inline const QString kTooSlow = QStringLiteral("你的网络太慢了，请重新扫描");

    EntranceGuardOpenController();
    ~EntranceGuardOpenController() override;
    static std::unique_ptr<EntranceGuardOpenController> initWithDoorID(const QString &doorID);
    // "本次开门执行耗时%0.3f秒" of a time in seconds.
    static QString elapsedText(float seconds);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void rotateLoadingImage();
    void doorInformation();
    void openDoor();
    void stop();
    void timeOutCancel();
    void back();
    void cancleRequest();
    void clickedButtonAtIndex(pf::AlertView *alertView, int buttonIndex) override;

    QString doorID() const { return m_doorID; }
    void setDoorID(const QString &doorID) { m_doorID = doorID; }
    pf::ViewController *tabBarScreen() const;
    void setTabBarScreen(pf::ViewController *screen);
    PVTabBarViewController *pvTabBarController() const;

    const QString &randomURL() const { return m_randomURL; }
    const QString &doorInfo() const { return m_doorInfo; }
    int animation() const { return m_animation; }
    float elapsedTime() const { return m_elapsedTime; }
    bool isWaiting() const { return m_requestTimer.isSet(); }
    pf::ImageView *entranceOpenImageView() const { return m_entranceOpenImageView; }
    pf::ImageView *entranceLoadingRotate() const { return m_entranceLoadingRotate; }
    pf::Label *doorInfoLbl() const { return m_doorInfoLbl; }
    pf::Button *backBtn() const { return m_backBtn; }

private:
    bool hasDoorCode() const;
    void opened(const QJsonObject &reply);
    void failed(const pf::HttpError &error);
    void report(bool healthy);
    void showAlert(const QString &message);

    QString m_doorID;
    QString m_doorInfo;
    QString m_randomURL;
    QString m_infoClient;
    QString m_doorClient;
    QPointer<pf::ViewController> m_tabBar;
    QPointer<pf::Button> m_backBtn;
    QPointer<pf::ImageView> m_entranceOpenImageView;
    QPointer<pf::ImageView> m_entranceLoadingBg;
    QPointer<pf::ImageView> m_entranceLoadingRotate;
    QPointer<pf::Label> m_doorInfoLbl;
    QPointer<pf::AlertView> m_timeOutAlert;
    pf::Timer m_timer;
    pf::Timer m_requestTimer;
    int m_animation = 0;
    float m_elapsedTime = 0;
    double m_start = 0;
    bool m_reported = false;
};
