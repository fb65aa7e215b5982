// The address popup: a dimmed overlay whose panel lets the logged-in resident pick province, city,
// district, community and building from the server's lists, one level after the other, type the unit and
// the owner's name, and save it as his community address. It closes by itself about 5 s after it shows
// (a 1.8 s fade) unless a field is touched first, and at once when the resident leaves ("residentLeft").
// However it ends, it posts "kSetUserAddress" with "2"; its host removes it.
#pragma once

#include "app/account/UserAddressDelegate.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <array>

class UserAddressView : public pf::View,
                        public pf::TextFieldDelegate,
                        public pf::TableViewDataSource,
                        public pf::TableViewDelegate {
    Q_OBJECT
public:
    // Which list is open or was last picked from.
    enum AddressType : quint32 {
        Unset = 0,
        Province = 1,
        City,
        District,
        Community,
        Building,
        None = 0xFFFFFFFFu
    };

    static constexpr int kCountdown = 5;
    static constexpr double kFade = 1.8;
    static constexpr double kListAnimation = 0.2;
    static constexpr qreal kListHeight = 110;
    static constexpr qreal kRowHeight = 30;

    explicit UserAddressView(const QRectF &frame);
    ~UserAddressView() override;

    // Not held; told only when set.
    UserAddressDelegate *delegate() const { return m_delegate; }
    void setDelegate(UserAddressDelegate *delegate) { m_delegate = delegate; }

    // Stops the closing countdown unless the fade has begun.
    void stopTimer();
    bool isCountingDown() const { return m_timer.isSet(); }
    bool isFading() const { return m_fading; }

    void addAddress(pf::Button *sender);
    void hideTabelView();
    void sureBtnClick();
    void reload();
    void hideKeyboardClick();

    pf::TextField *field(AddressType type) const;
    pf::Button *button(AddressType type) const;
    pf::ImageView *arrow(AddressType type) const;
    pf::TextField *unitNumber() const { return m_unitNumber; }
    pf::TextField *ownerName() const { return m_ownerName; }
    pf::View *centerView() const { return m_centerView; }
    pf::TableView *tableView() const { return m_tableView; }
    pf::Button *sureBtn() const { return m_sureBtn; }
    pf::Button *keyboardHideBtn() const { return m_keyboardHideBtn; }
    quint32 addressType() const { return m_addressType; }
    QString addressID() const { return m_addressID; }
    QString idOf(AddressType type) const;
    const QJsonArray &dataArray() const { return m_dataArray; }
    QString tabelViewTile() const { return m_tabelViewTile; }
    int timeout() const { return m_timeout; }

    bool textFieldShouldBeginEditing(pf::TextField *textField) override;
    void touchesBegan(const QPointF &point) override;

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    QString titleForHeaderInSection(pf::TableView *tableView, int section) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

private:
    struct PickerRow {
        QPointer<pf::TextField> field;
        QPointer<pf::Button> button;
        QPointer<pf::ImageView> arrow;
        QRectF background;
        QString id;
    };

    void buildViews();
    // A picker row whose placeholder is its list's title.
    void addPickerRow(AddressType type, const QRectF &background, qreal arrowX);
    pf::TextField *addTypedRow(qreal y, const QString &placeholder);
    void startCountdown();
    void tick();
    void requestList(AddressType type);
    void showList(AddressType type, const QJsonObject &reply, quint64 request);
    void keyboardWillChangeFrame(const pf::Notification &notification);
    void finish(bool saved);
    void alert(const QString &message);
    PickerRow &row(AddressType type) { return m_rows[type - 1]; }
    const PickerRow &row(AddressType type) const { return m_rows[type - 1]; }

    UserAddressDelegate *m_delegate = nullptr;
    int m_timeout = kCountdown;
    bool m_fading = false;
    pf::Timer m_timer;
    std::array<PickerRow, 5> m_rows;
    QPointer<pf::TextField> m_unitNumber;
    QPointer<pf::TextField> m_ownerName;
    QPointer<pf::View> m_centerView;
    QPointer<pf::TableView> m_tableView;
    QPointer<pf::Button> m_sureBtn;
    QPointer<pf::Button> m_keyboardHideBtn;
    QString m_addressID;
    QString m_tabelViewTile;
    quint32 m_addressType = Unset;
    QJsonArray m_dataArray;
    // Replies to lists that are no longer open are dropped.
    quint64 m_listRequest = 0;
};
