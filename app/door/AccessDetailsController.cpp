/*
 * Shows the details of one access grant on top of AccessHistoryController, titled "授权详情".
 * prepareLayout fills the labels from the record. isLapsed, which is true when "isdeleted" is "1",
 * picks the state text and the button's title. requestHistory asks for the history of this grant's
 * toid, bid and fromid. authTypeClicked either opens a reply screen to grant access again or
 * revokes the grant and then notifies the delegate and pops.
 */
#include "app/door/AccessDetailsController.h"

#include "app/common/ISNull.h"
#include "app/common/TimeCharge.h"
#include "app/door/AccessRecord.h"
#include "app/door/GrantDuration.h"
#include "app/door/ReplyViewController.h"
#include "app/net/LMEntranceAPI.h"
#include "app/shell/Hud.h"
#include "platform/http/HttpError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

AccessDetailsController::AccessDetailsController(const QJsonObject &record)
    : AccessHistoryController(record, QStringLiteral("授权详情"))
{}

std::unique_ptr<AccessDetailsController>
AccessDetailsController::initWithAccessDetails(const QJsonObject &record)
{
    // The caller owns the returned screen.
    return std::unique_ptr<AccessDetailsController>(new AccessDetailsController(record));
}

bool AccessDetailsController::isLapsed() const
{
    return AccessRecord::text(accessDict(), "isdeleted") == QLatin1String("1");
}

void AccessDetailsController::prepareLayout()
{
    const QJsonObject &record = accessDict();
    authedManLbl()->setText(AccessRecord::text(record, "toname"));
    communityLbl()->setText(AccessRecord::text(record, "name"));
    stateLbl()->setText(isLapsed() ? QStringLiteral("过期") : QStringLiteral("通过"));
    authBtn()->setTitle(isLapsed() ? QStringLiteral("再次授权") : QStringLiteral("取消授权"));
    const QString duration = GrantDuration::usertypeText(AccessRecord::text(record, "usertype"), true);
    // A null duration leaves the date label's text as it was.
    if (!duration.isNull())
        dateLbl()->setText(duration);
    timeLbl()->setText(TimeCharge::longlongToDateTime(AccessRecord::text(record, "creationtime")));
    memoLbl()->setText(AccessRecord::text(record, "memo"));
}

void AccessDetailsController::requestHistory(BaseHttpClient::Suc suc, BaseHttpClient::Failure failure)
{
    LMEntranceAPI::authorizationHistoryWithToID(
        AccessRecord::text(accessDict(), "toid"), AccessRecord::text(accessDict(), "bid"),
        AccessRecord::text(accessDict(), "fromid"), this, std::move(suc), std::move(failure));
}

QString AccessDetailsController::historyState(const QJsonObject &entry) const
{
    // Unlike prepareLayout, this call does not pass true to usertypeText.
    return GrantDuration::usertypeText(AccessRecord::text(entry, "usertype"));
}

void AccessDetailsController::authTypeClicked()
{
    // An empty record makes the button do nothing.
    if (accessDict().isEmpty())
        return;
    if (isLapsed()) {
        pushIfNavigated(ReplyViewController::initWithDetails(accessDict(), false));
        return;
    }
    hud::showLoading(kProcessing);
    // The guard tracks the delegate as a QObject, so the callback can tell whether it still
    // exists; a delegate that is not a QObject gives a null guard.
    QPointer<QObject> delegateObject = dynamic_cast<QObject *>(m_delegate);
    AccessDetailsDelegate *delegate = m_delegate;
    LMEntranceAPI::cancelAuthorizationWithAID(
        AccessRecord::text(accessDict(), "id"), this,
        [this, delegate, delegateObject](const QString &, const QJsonObject &reply) {
            // No answer is no revocation: the screen stays as it was.
            if (!AccessRecord::answered(reply))
                return;
            // The delegate is told before the screen pops.
            if (delegate && delegateObject)
                delegate->accessHandleCompleted();
            popIfNavigated(true);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1.0); });
}
