#include "app/repairs/PersonDetailViewController.h"

#include "app/repairs/RepairSureViewController.h"
#include "platform/ui/TextView.h"

BaseHttpClient::Params PersonDetailViewController::submissionFields() const
{
    // A field whose value is missing is left out.
    BaseHttpClient::Params form;
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("category_id"), strType},         {QStringLiteral("content"), textNotice()->text()},
        {QStringLiteral("community_id"), strCommunityID}, {QStringLiteral("username"), strUserName},
        {QStringLiteral("mobile"), userMobile()},         {QStringLiteral("shop_id"), strStore},
        {QStringLiteral("v"), QStringLiteral("2")}};
    for (const auto &[name, value] : fields) {
        if (!value.isNull())
            form.insert(name, value);
    }
    return form;
}

std::unique_ptr<SubmissionConfirmation> PersonDetailViewController::confirmationPage() const
{
    return std::make_unique<RepairSureViewController>();
}
