// Booking a time at a merchant: the form (the time, chosen on the date sheet, and what it is for) over the
// resident's bookings at that merchant, grouped by month. Sending checks the time first, then the text,
// then that the time is not past (the chosen "yyyy-MM-dd HH:mm:00" compared as text with now written
// "yyyy-MM-dd HH:mm:ss", so a time in the current minute is past); a sent booking empties both fields and
// reloads the list. "confirmBook" clears the card's "c5" counter when it names a card, and reloads. Back
// posts "removeBookWithPushBubbles". The card screen opens it with `shop`, `name` and `occ`.
#pragma once

#include "app/merchants/MonthListController.h"
#include "app/merchants/UIDatePickerSheetController.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/OnlineCardCardList.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QPointer>

namespace pf {
struct Notification;
}
#include <memory>

class BookController : public MonthListController,
                       public pf::TextFieldDelegate,
                       public UIDatePickerSheetDelegate {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<BusInfo> shop MEMBER shop)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(std::shared_ptr<OnlineCardCardList> occ MEMBER occ)
public:
    BookController();
    ~BookController() override;
    void initWithShop(std::shared_ptr<BusInfo> merchant, const QString &merchantName)
    {
        shop = std::move(merchant);
        name = merchantName;
    }

    std::shared_ptr<BusInfo> shop;
    QString name;
    std::shared_ptr<OnlineCardCardList> occ;

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void called();
    void chooseDate();
    void addClicked();

    bool textFieldShouldBeginEditing(pf::TextField *textField) override;
    void datePickerSheetDidFinishWithDate(UIDatePickerSheetController *sheet,
                                          const std::optional<QDateTime> &date) override;
    void datePickerSheetDidCancel(UIDatePickerSheetController *) override {}

    // The date text of a chosen time, "yyyy-MM-dd HH:mm:00" in the device's time zone.
    static QString bookTimeText(const QDateTime &date);
    static QString statusWord(const QJsonValue &status);

    UIDatePickerSheetController *datePicker() const { return m_datePicker.get(); }

protected:
    void requestPageAfter(const QString &cursor, BaseHttpClient::Suc replied,
                          BaseHttpClient::Failure failed) override;
    qreal headerFontSize() const override { return 16; }
    pf::TableViewCell *cellForRecord(pf::TableView *tableView, const QJsonObject &record) override;
    void openRecord(const QJsonObject &record) override;

private:
    void pushMsgConfirmBook(const pf::Notification &notification);

    QPointer<pf::TextField> m_txtDate;
    QPointer<pf::TextView> m_txtMemo;
    QPointer<pf::Button> m_btnAdd;
    QPointer<pf::Button> m_btnChoose;
    QPointer<pf::Button> m_btnCalled;
    std::unique_ptr<UIDatePickerSheetController> m_datePicker;
    QObject m_observer;
};
