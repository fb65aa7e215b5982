// The personal repair form "个人报修详情": the order of a paid repair from the chosen partner shop, with a
// description, photos and the contact information; category, shop and community come from the opener.
#pragma once

#include "app/repairs/RepairFormBase.h"
#include "platform/ui/Button.h"

#include <QPointer>

class PersonDetailViewController : public RepairFormBase {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)
    Q_PROPERTY(QString strStore MEMBER strStore)
    Q_PROPERTY(QString strCommunityID MEMBER strCommunityID)
public:
    QString strType;
    QString strStore;
    QString strCommunityID;
    // The visit-time buttons' tags, for the times 1, 2 and 3.
    static constexpr int kNineTag = 101;
    static constexpr int kFourteenTag = 102;
    static constexpr int kSeventeenTag = 103;

    // The visit time the form keeps (1, 2 or 3; 1 when it loads); nothing offers or sends it yet.
    int iSelectTime = 1;
    // The visit-time buttons. The form builds none of them (nor a view to hold them): they are the
    // buttons handed in, and any of them may be missing.
    QPointer<pf::Button> btnNine;
    QPointer<pf::Button> btnFourteen;
    QPointer<pf::Button> btnSeventeen;

    // A tap on the visit-time button tagged `tag`: the time of a visit-time tag becomes the choice, the
    // chosen button gets an orange title on "voucher_center_btn_act.png" and the others grey titles on
    // "voucher_center_btn.png" (both stretched); any other tag changes nothing.
    void didPressedSelectTime(int tag);

protected:
    QString formTitle() const override { return QStringLiteral("个人报修详情"); }
    QString placeholderText() const override { return QStringLiteral("请描述报修的内容"); }
    QString submitTitle() const override { return QStringLiteral("准确无误，提交报修"); }
    qreal buildTopBlock(pf::ScrollView *) override { return 0; }
    void customerArrived(const CustomerModel &) override {}
    QString submissionPath() const override { return QStringLiteral("/1.0/personalRepairsInfo/create"); }
    BaseHttpClient::Params submissionFields() const override;
    std::unique_ptr<SubmissionConfirmation> confirmationPage() const override;
};
