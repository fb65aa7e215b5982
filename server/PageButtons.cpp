#include "server/PageButtons.h"

namespace server::PageButtons {

QString style()
{
    return QStringLiteral("body.sent a.button,body.sent button{opacity:.5;pointer-events:none}");
}

// A tap that brings a new page ends this one, timer and all: only a tap that brought none sees its timer
// run out.
QString script()
{
    return QStringLiteral("<script>(function(){var body=document.body,timer=0;"
                          "function back(){clearTimeout(timer);body.classList.remove('sent');}"
                          "function send(e){if(body.classList.contains('sent')){e.preventDefault();return;}"
                          "body.classList.add('sent');timer=setTimeout(back,%1);}"
                          "document.addEventListener('click',function(e){"
                          "if(e.target.closest&&e.target.closest('a.button'))send(e);},true);"
                          "document.addEventListener('submit',send,true);"
                          "window.addEventListener('pageshow',function(e){if(e.persisted)back();});"
                          "})();</script>")
        .arg(kBackAfterMs);
}

} // namespace server::PageButtons
