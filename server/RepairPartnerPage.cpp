/*
 * Produces the full HTML of the repair partner's order form as one raw string literal with four
 * placeholders. %1 and %4 carry the resident's partner token and the form's own token, each
 * HTML-escaped into a hidden input. %2 places the shared button style inside the style block, and
 * %3 places the shared button script after the form. Each radio choice sends "<category>|<item>",
 * the shape RepairRoutes splits at the first bar; the categories 1 to 3 and the item texts must
 * stay within what that handler accepts.
 */
#include "server/RepairPartnerPage.h"

#include "server/PageButtons.h"

namespace server::RepairPartnerPage {

QString form(const QString &token, const QString &formToken)
{
    // With several arguments, arg fills the markers in rising order: token goes to %1, the style
    // to %2, the script to %3 and formToken to %4. Because all four are substituted in one pass, a
    // "%" inside a token is not substituted again. The style and script are inserted as given,
    // while both tokens are escaped.
    return QStringLiteral(R"(<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width"><title>E维修</title>
<style>
body { font-family: sans-serif; margin: 0; background: #f6f6f6; color: #333; }
h3 { margin: 0; padding: 12px; background: #fff; }
p.lead { margin: 0; padding: 0 12px 12px; background: #fff; color: #888; font-size: 13px; }
fieldset { border: 0; margin: 10px 0 0; padding: 8px 12px; background: #fff; }
legend { float: left; width: 100%; padding: 4px 0; font-weight: bold; }
label { display: inline-block; margin: 4px 8px 4px 0; padding: 6px 10px; border: 1px solid #ddd;
        border-radius: 4px; font-size: 14px; }
textarea, select { width: 100%; box-sizing: border-box; font-size: 14px; }
button { display: block; width: calc(100% - 24px); margin: 14px 12px; padding: 10px; border: 0;
         border-radius: 4px; background: #ff6600; color: #fff; font-size: 16px; }
%2
</style></head>
<body>
<h3>E维修 · 个人报修</h3>
<p class="lead">选择需要维修的项目，专属维修专家上门为您服务。</p>
<form method="post" action="/eweixiu/order" accept-charset="utf-8">
<input type="hidden" name="partner" value="%1">
<input type="hidden" name="form" value="%4">
<fieldset><legend>家电维修</legend>
<label><input type="radio" name="item" value="1|空调"> 空调</label>
<label><input type="radio" name="item" value="1|冰箱"> 冰箱</label>
<label><input type="radio" name="item" value="1|洗衣机"> 洗衣机</label>
<label><input type="radio" name="item" value="1|热水器"> 热水器</label>
<label><input type="radio" name="item" value="1|电视"> 电视</label>
</fieldset>
<fieldset><legend>水电维修</legend>
<label><input type="radio" name="item" value="2|水管漏水"> 水管漏水</label>
<label><input type="radio" name="item" value="2|下水道堵塞"> 下水道堵塞</label>
<label><input type="radio" name="item" value="2|水龙头"> 水龙头</label>
<label><input type="radio" name="item" value="2|电路跳闸"> 电路跳闸</label>
<label><input type="radio" name="item" value="2|插座开关"> 插座开关</label>
<label><input type="radio" name="item" value="2|灯具"> 灯具</label>
</fieldset>
<fieldset><legend>开锁换锁</legend>
<label><input type="radio" name="item" value="3|开门锁"> 开门锁</label>
<label><input type="radio" name="item" value="3|换锁芯"> 换锁芯</label>
<label><input type="radio" name="item" value="3|防盗门维修"> 防盗门维修</label>
</fieldset>
<fieldset><legend>问题描述</legend>
<textarea name="note" rows="3" maxlength="200" placeholder="请简单描述故障情况（选填）"></textarea>
</fieldset>
<fieldset><legend>上门时间</legend>
<select name="visit">
<option value="尽快上门">尽快上门</option>
<option value="今天下午">今天下午</option>
<option value="今天晚上">今天晚上</option>
<option value="明天上午">明天上午</option>
<option value="明天下午">明天下午</option>
</select>
</fieldset>
<button type="submit">提交报修</button>
</form>
%3
</body>
</html>)")
        .arg(token.toHtmlEscaped(), PageButtons::style(), PageButtons::script(), formToken.toHtmlEscaped());
}

} // namespace server::RepairPartnerPage
