// What the home screen does with a scanned code. A door link opens the door; a partner platform code
// asks the server for the user's id there and opens the partner's page; a member-card platform code runs
// its flow (coupon, join, payment, points payment or card take-over); any other text, link or not, shows
// on the unrecognised-code page. `ScannedCode` tells the kinds apart; this acts on its answer.
#pragma once

#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class HomeViewController;

class ScanDispatch : public QObject {
    Q_OBJECT
public:
    explicit ScanDispatch(HomeViewController *home);

    // The notification's object: a blank or missing text shows "扫描结果为空" for 1 s, any other goes to
    // handlerScan as it came.
    void qrCodeScanSuccess(const QVariant &object);
    void handlerScan(const QString &text);

    // The query of a link, as ScannedCode reads it.
    static QMap<QString, QString> getUrlParameters(const QString &text);

    void addMember(const QString &bid, const QString &cid);
    void consume(const QStringList &kindAndNumber);
    void consumePoints(const QString &number);
    void isAddMember(const QJsonValue &shop);
    void drawCard();
    void showFakeViewOldCard(const QJsonValue &oldCard, const QJsonValue &tempCard,
                             const QJsonValue &tempMember);
    void tripartitePlatformTransWithSid(const QString &sid, const QString &bid, const QString &urlResult);

    QString recommendId() const { return m_recommendId; }
    QString fakeBid() const { return m_fakeBid; }
    QString fakeTcid() const { return m_fakeTcid; }
    QString transType() const { return m_transType; }

private:
    void showPage(const QString &text);
    void reject();
    void transactionReplied(const QJsonObject &reply, bool points, const QString &number);
    // Hides the tab bar and pushes the screen, animated.
    bool push(const QString &className, const QVariantMap &values, bool giveTabFrame);

    HomeViewController *m_home;
    QString m_recommendId;
    QString m_fakeBid;
    QString m_fakeTcid;
    QString m_transType;
};
