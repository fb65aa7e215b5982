/*
 * Posts a repair form and turns the reply or the failure into HUD messages, calling ended before
 * anything else.
 */
#include "app/repairs/RepairSubmission.h"

#include "app/net/ApiSupport.h"
#include "app/shell/Hud.h"

namespace RepairSubmission {

void send(const QString &path, const BaseHttpClient::Params &form, QObject *context,
          std::function<void(const QJsonObject &reply)> accepted, std::function<void()> ended)
{
    api::send(BaseHttpClient::Post, path, form,
              {context,
               [accepted, ended](const QString &, const QJsonObject &reply) {
                   // ended runs before the reply is checked, so the caller's submitting guard is
                   // released even when the reply is empty.
                   ended();
                   if (reply.isEmpty()) {
                       hud::showNetworkError();
                       return;
                   }
                   // The loading HUD is hidden before accepted runs, so the page that accepted
                   // pushes appears without it.
                   hud::hideLoading();
                   accepted(reply);
               },
               [ended](const QString &, const pf::HttpError &error) {
                   ended();
                   hud::showErrMsg(error.description, 1);
               }});
}

} // namespace RepairSubmission
