// The personal repair form "个人报修详情": the order of a paid repair from the chosen partner shop, with a
// description, photos and the contact information; category, shop and community come from the opener.
#pragma once

#include "app/repairs/RepairFormBase.h"

class PersonDetailViewController : public RepairFormBase {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)
    Q_PROPERTY(QString strStore MEMBER strStore)
    Q_PROPERTY(QString strCommunityID MEMBER strCommunityID)
public:
    QString strType;
    QString strStore;
    QString strCommunityID;
    // The visit time the form keeps (1, 2 or 3); nothing offers or sends it yet.
    int iSelectTime = 1;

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
