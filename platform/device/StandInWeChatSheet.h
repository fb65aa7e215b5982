// What WeChat's stand-in shows over the dimmed window for a pay request: a panel with "微信支付（演示）",
// the order's number and amount once WeChat's gateway gave them (or why it could not), "确认支付" and
// "取消", which the stand-in answers.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>

namespace pf {

class Label;
class StandInWeChat;

class StandInWeChatSheet : public View {
    Q_OBJECT
public:
    static inline const QString kHeading = QStringLiteral("微信支付（演示）");
    static inline const QString kPay = QStringLiteral("确认支付");
    static inline const QString kCancel = QStringLiteral("取消");

    // A sheet as large as `size`, its buttons answered by `weChat` (not owned; it closes its sheets
    // before it goes).
    StandInWeChatSheet(StandInWeChat *weChat, const QSizeF &size);

    void showOrder(const QString &orderNumber, const QString &amount);
    // A line under the amount: what is under way, or why the payment cannot go on.
    void showNote(const QString &text);
    bool hasOrder() const { return m_hasOrder; }

private:
    QPointer<Label> m_number;
    QPointer<Label> m_amount;
    QPointer<Label> m_note;
    bool m_hasOrder = false;
};

} // namespace pf
