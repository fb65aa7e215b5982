/*
 * Builds a self-contained HTML receipt page from a Payment: a heading with the merchant, a table
 * of labelled rows, and a bulleted list of the items. The amount, time and balance rows appear
 * only when the payment carries them. Every payment text passes through the escaping helper before
 * it enters the markup.
 */
#include "server/ReceiptPage.h"

#include <QDateTime>
#include <QStringList>

namespace server::ReceiptPage {

namespace {

// HTML's own characters, the quotes among them, as references.
QString escaped(const QString &text)
{
    // toHtmlEscaped covers &, <, > and the double quote; the single quote is replaced afterwards,
    // so an apostrophe in a value cannot close a single-quoted attribute either.
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

QString row(const QString &label, const QString &value)
{
    // Only the value is escaped, because each label is a fixed literal passed in by html().
    return QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(label, escaped(value));
}

} // namespace

QString html(const Payment &payment)
{
    QString rows = row(QStringLiteral("交易号"), payment.number);
    if (!payment.amount.isEmpty())
        rows += row(QStringLiteral("金额"), payment.amount + QStringLiteral("元"));
    if (payment.time > 0) {
        rows +=
            row(QStringLiteral("时间"),
                QDateTime::fromSecsSinceEpoch(payment.time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    if (!payment.balance.isEmpty())
        rows += row(QStringLiteral("卡内余额"), payment.balance + QStringLiteral("元"));
    QString items;
    // Each line is trimmed, and blank ones are dropped: "a\n\n b" gives two entries, "a" and "b".
    // When none remain, the heading and list are left out entirely.
    for (const QString &item : payment.items.split(u'\n')) {
        if (!item.trimmed().isEmpty())
            items += QStringLiteral("<li>%1</li>").arg(escaped(item.trimmed()));
    }
    if (!items.isEmpty())
        items = QStringLiteral("<p>商品</p><ul>%1</ul>").arg(items);
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                          "content=\"width=device-width\"><title>小票</title></head><body><h3>%1</h3>"
                          "<table>%2</table>%3</body></html>")
        .arg(escaped(payment.merchant), rows, items);
}

} // namespace server::ReceiptPage
