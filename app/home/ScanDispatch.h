// What the home screen does with a scanned code. A door link opens the door; a partner platform code
// asks the server for the user's id there and opens the partner's page; a member-card platform code runs
// its flow (coupon, join, payment, points payment or card take-over); any other text, link or not, shows
// on the unrecognised-code page.
//
// Codes are told apart by their parsed address: http or https, the host equal to the configured one
// (letter case ignored) and, for doors, the path "/dr/". A link that merely contains one of the hosts
// somewhere else is not recognised, so no code can send the user's partner id to a host of its own.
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

    // The query of a link: the text after the first "?", split at "&" and "?" into pieces, each piece
    // split at "=" into exactly a key and a value, then each decoded ("+" as a blank, percent escapes
    // as UTF-8). A later key replaces an earlier one; other pieces are dropped. Empty when there is no
    // "?", no valid pair, or an escape that does not decode as UTF-8.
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
    void handleMemberCardCode(const QMap<QString, QString> &params, const QString &scanned);
    void transactionReplied(const QJsonObject &reply, bool points, const QString &number);
    // Hides the tab bar and pushes the screen, animated.
    bool push(const QString &className, const QVariantMap &values, bool giveTabFrame);

    HomeViewController *m_home;
    QString m_recommendId;
    QString m_fakeBid;
    QString m_fakeTcid;
    QString m_transType;
};
