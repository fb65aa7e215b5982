/*
 * The two application-list screens are filled here. ApplyDetailBase fills the header they share
 * from the record and uses each twin's stateOf to decide whether the "再次申请" button stays. Each
 * twin names its own history request, its entry text and its stateOf. ApplyDetailController also
 * shows the community and the duration. The button resends through applyAgain and then calls the
 * delegate's applyHandleCompleted.
 */
#include "app/door/ApplyDetailController.h"

#include "app/common/TimeCharge.h"
#include "app/door/AccessRecord.h"
#include "app/door/GrantDuration.h"
#include "app/net/LMEntranceAPI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

void ApplyDetailBase::prepareLayout()
{
    const QJsonObject &record = accessDict();
    authedManLbl()->setText(AccessRecord::text(record, "fromname"));
    timeLbl()->setText(TimeCharge::longlongToDateTime(AccessRecord::text(record, "creationtime")));
    memoLbl()->setText(AccessRecord::text(record, "memo"));
    authBtn()->setTitle(QStringLiteral("再次申请"));
    // Example: in ApplyDetailController, a record with isdeleted "0" reads "通过" and is not
    // offered, so the button hides and the header loses 70 points.
    const auto [state, offered] = stateOf(record);
    stateLbl()->setText(state);
    if (!offered) {
        authBtn()->setHidden(true);
        shortenHeader();
    }
}

void ApplyDetailBase::authTypeClicked()
{
    // The delegate is checked through its QObject side when the reply comes. If the delegate was
    // destroyed meanwhile, or is not a QObject at all, applyHandleCompleted is not called.
    QPointer<QObject> delegateObject = dynamic_cast<QObject *>(m_delegate);
    ApplyDetailDelegate *delegate = m_delegate;
    // The callback captures copies of the delegate and not this, so it does not read m_delegate
    // after the request.
    applyAgain([delegate, delegateObject] {
        if (delegate && delegateObject)
            delegate->applyHandleCompleted();
    });
}

ApplyDetailController::ApplyDetailController(const QJsonObject &record)
    : ApplyDetailBase(record, QStringLiteral("授权详情"))
{}

std::unique_ptr<ApplyDetailController> ApplyDetailController::initWithDic(const QJsonObject &record)
{
    return std::unique_ptr<ApplyDetailController>(new ApplyDetailController(record));
}

void ApplyDetailController::prepareLayout()
{
    // The shared fields come first; this screen then adds the community and the duration.
    ApplyDetailBase::prepareLayout();
    communityLbl()->setText(AccessRecord::text(accessDict(), "name"));
    const QString duration = GrantDuration::usertypeText(AccessRecord::text(accessDict(), "usertype"), true);
    // A null duration leaves the duration label blank.
    if (!duration.isNull())
        dateLbl()->setText(duration);
}

void ApplyDetailController::requestHistory(BaseHttpClient::Suc suc, BaseHttpClient::Failure failure)
{
    // The history is asked for by the record's "toid", "bid" and "fromid".
    LMEntranceAPI::authorizationHistoryWithToID(
        AccessRecord::text(accessDict(), "toid"), AccessRecord::text(accessDict(), "bid"),
        AccessRecord::text(accessDict(), "fromid"), this, std::move(suc), std::move(failure));
}

QString ApplyDetailController::historyState(const QJsonObject &entry) const
{
    return GrantDuration::usertypeText(AccessRecord::text(entry, "usertype"));
}

std::pair<QString, bool> ApplyDetailController::stateOf(const QJsonObject &record) const
{
    // Only exactly "1" counts as lapsed and offers the button again.
    if (AccessRecord::text(record, "isdeleted") == QLatin1String("1"))
        return {QStringLiteral("已失效"), true};
    return {QStringLiteral("通过"), false};
}

ApplyAuthoryDetailController::ApplyAuthoryDetailController(const QJsonObject &record)
    : ApplyDetailBase(record, QStringLiteral("申请详情"))
{}

std::unique_ptr<ApplyAuthoryDetailController>
ApplyAuthoryDetailController::initWithDic(const QJsonObject &record)
{
    return std::unique_ptr<ApplyAuthoryDetailController>(new ApplyAuthoryDetailController(record));
}

void ApplyAuthoryDetailController::requestHistory(BaseHttpClient::Suc suc, BaseHttpClient::Failure failure)
{
    LMEntranceAPI::applyHistoryWithFromID(AccessRecord::text(accessDict(), "fromid"), this, std::move(suc),
                                          std::move(failure));
}

QString ApplyAuthoryDetailController::historyState(const QJsonObject &entry) const
{
    const QString status = AccessRecord::text(entry, "status");
    // Status "0", "1" and "2" map to pending, passed and refused. Any other value gives null, so
    // the row keeps its text.
    if (status == QLatin1String("0"))
        return QStringLiteral("未批复");
    if (status == QLatin1String("1"))
        return QStringLiteral("通过");
    if (status == QLatin1String("2"))
        return QStringLiteral("拒绝");
    return QString();
}

std::pair<QString, bool> ApplyAuthoryDetailController::stateOf(const QJsonObject &record) const
{
    // Any value but exactly "0" counts as refused and offers the button, including a missing one,
    // which reads as "".
    if (AccessRecord::text(record, "isdeleted") != QLatin1String("0"))
        return {QStringLiteral("拒绝"), true};
    return {QStringLiteral("未批复"), false};
}
