#include "server/GatewayPages.h"

#include "server/PageButtons.h"

#include <QUrlQuery>

namespace server::GatewayPages {

namespace {

QString page(const QString &body, const QString &title = QStringLiteral("财付通"))
{
    // Only the title is escaped here; the body is inserted raw, so each caller escapes what it
    // puts in.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>") +
           title.toHtmlEscaped() +
           QStringLiteral(
               "</title><style>"
               "body{font-family:sans-serif;background:#f6f6f6;margin:0;padding:16px;color:#333}"
               "h1{font-size:18px;color:#1a6fc4}p{font-size:15px}"
               "a.button{display:block;text-align:center;padding:12px;margin:12px 0;border-radius:4px;"
               "text-decoration:none;font-size:16px}"
               "a.pay{background:#FF6600;color:#fff}a.fail{background:#fff;color:#333;border:1px solid "
               "#B3B3B3}") +
           PageButtons::style() + QStringLiteral("</style></head><body>") + body +
           QStringLiteral("</body></html>");
}

QString link(const QString &path, const QString &token, const QString &bank, const QString &action)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("token_id"), token);
    // With a bank, its "bank_type" and a "paybind" of "0" go with the token; without one, the link
    // carries just the token and action.
    if (!bank.isEmpty()) {
        query.addQueryItem(QStringLiteral("bank_type"), bank);
        query.addQueryItem(QStringLiteral("paybind"), QStringLiteral("0"));
    }
    query.addQueryItem(QStringLiteral("action"), action);
    // The query is percent-encoded first and the whole URL is then HTML-escaped, so the "&"
    // between items becomes "&amp;" inside the href and reads back as "&".
    return QString(path + u'?' + query.toString(QUrl::FullyEncoded)).toHtmlEscaped();
}

const QString kPlanTitle = QStringLiteral("支付");

QString planLink(const QString &path, const QString &action)
{
    // Only the path is percent-encoded, keeping its "/" separators; plan links carry no token,
    // just the action.
    return QString(QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) + QStringLiteral("?action=") +
                   action)
        .toHtmlEscaped();
}

} // namespace

QString order(const Order &order, const QString &token, const QString &bank, const QString &path)
{
    // The amount shown is the order's bankPay, the part paid through the channel, not its full
    // amount.
    QString body = QStringLiteral("<h1>财付通安全支付</h1><p>订单号：%1</p><p>支付金额：￥%2</p>")
                       .arg(order.sn.toHtmlEscaped(), order.bankPay.toHtmlEscaped());
    if (!bank.isEmpty())
        body += QStringLiteral("<p>付款银行：%1</p>").arg(bank.toHtmlEscaped());
    body += QStringLiteral("<a class=\"button pay\" href=\"%1\">确认支付</a>"
                           "<a class=\"button fail\" href=\"%2\">模拟支付失败</a>")
                .arg(link(path, token, bank, QStringLiteral("pay")),
                     link(path, token, bank, QStringLiteral("fail")));
    return page(body + PageButtons::script());
}

QString finished(bool paid, const QString &marker)
{
    const QString text = paid ? QStringLiteral("支付成功") : QStringLiteral("支付失败");
    return page(
        QStringLiteral("<h1>%1</h1><p>正在返回商户……</p><div id=\"%2\" style=\"display:none\">%2</div>")
            .arg(text, marker.toHtmlEscaped()));
}

QString message(const QString &text)
{
    return page(QStringLiteral("<h1>财付通</h1><p>%1</p>").arg(text.toHtmlEscaped()));
}

QString notKept()
{
    return page(QStringLiteral("<h1>操作未完成</h1><p>服务器无法保存数据，本次操作没有生效。</p>"
                               "<p>请返回后稍后重试。</p>"),
                QStringLiteral("操作未完成"));
}

QString refused(const QString &reason)
{
    return page(
        QStringLiteral("<h1>无法打开此页</h1><p>%1</p><p>请返回后重试。</p>").arg(reason.toHtmlEscaped()),
        QStringLiteral("无法打开此页"));
}

QString planOrder(const QString &sn, const QString &amount, const QString &path)
{
    return page(QStringLiteral("<h1>预存支付</h1><p>订单号：%1</p><p>预存金额：￥%2元</p>"
                               "<a class=\"button pay\" href=\"%3\">确认支付</a>"
                               "<a class=\"button fail\" href=\"%4\">模拟支付失败</a>")
                        .arg(sn.toHtmlEscaped(), amount.toHtmlEscaped(),
                             planLink(path, QStringLiteral("pay")), planLink(path, QStringLiteral("fail"))) +
                    PageButtons::script(),
                kPlanTitle);
}

QString planFinished(bool paid, const QString &sn, const QString &amount)
{
    // A success names the amount paid, while a failure names only the order; each tells the
    // resident which button to press in the app.
    const QString body =
        paid ? QStringLiteral("<h1>支付成功</h1><p>订单%1已支付%2元。</p><p>请返回，点击“预存完成”。</p>")
                   .arg(sn.toHtmlEscaped(), amount.toHtmlEscaped())
             : QStringLiteral("<h1>支付失败</h1><p>订单%1未支付。</p><p>请返回，点击“关闭”后重新预存。</p>")
                   .arg(sn.toHtmlEscaped());
    return page(body, kPlanTitle);
}

QString planNotKept(const QString &sn, const QString &amount)
{
    return page(
        QStringLiteral("<h1>支付未完成</h1><p>服务器无法保存数据，订单%1的%2元没有支付，订单仍待付款。</p>"
                       "<p>请返回，稍后重新支付。</p>")
            .arg(sn.toHtmlEscaped(), amount.toHtmlEscaped()),
        kPlanTitle);
}

QString planMessage(const QString &text)
{
    return page(QStringLiteral("<h1>预存支付</h1><p>%1</p>").arg(text.toHtmlEscaped()), kPlanTitle);
}

} // namespace server::GatewayPages
