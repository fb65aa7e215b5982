/*
 * Supplies the personal repair form's own parts to RepairFormBase. These are the visit-time
 * choice, the fields posted on submission and the page that follows a submission.
 */
#include "app/repairs/PersonDetailViewController.h"

#include "app/repairs/RepairSureViewController.h"
#include "app/views/UIButtonStrechableBgImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"

void PersonDetailViewController::didPressedSelectTime(int tag)
{
    // Only tags 101 to 103 count.
    if (tag < kNineTag || tag > kSeventeenTag)
        return;
    // The tag becomes the time: 101 gives 1, 102 gives 2 and 103 gives 3.
    iSelectTime = tag - kNineTag + 1;
    const std::pair<pf::Button *, int> buttons[] = {{btnNine, 1}, {btnFourteen, 2}, {btnSeventeen, 3}};
    for (const auto &[button, time] : buttons) {
        // A button that was never handed in, or has since been destroyed, reads as null through
        // its QPointer and is skipped.
        if (!button)
            continue;
        const bool chosen = time == iSelectTime;
        UIButtonStrechableBgImage::bgStrechableNormalImageNameHighlited(
            button,
            chosen ? QStringLiteral("voucher_center_btn_act.png") : QStringLiteral("voucher_center_btn.png"),
            QString(), QString(), 10, 10);
        button->setTitleColor(chosen ? pf::Color::orangeColor() : pf::Color::gray());
    }
}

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
        // Only null strings are dropped; an empty string that is not null, such as a blank
        // description, is still sent as an empty field.
        if (!value.isNull())
            form.insert(name, value);
    }
    return form;
}

std::unique_ptr<SubmissionConfirmation> PersonDetailViewController::confirmationPage() const
{
    // Each call makes a new confirmation page, owned by the caller.
    return std::make_unique<RepairSureViewController>();
}
