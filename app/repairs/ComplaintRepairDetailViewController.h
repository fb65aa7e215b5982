// The complaint and public-repair form: the community concerned (which the resident may switch), the
// category, the description with photos, the contact information and the submission. The opener sets
// the page type: 2 a public repair, 3 a complaint; 1 gives the bare form without community or category.
#pragma once

#include "app/repairs/RepairFormBase.h"
#include "app/views/ColorPopupView.h"

#include <QPointer>

class ComplaintRepairDetailViewController : public RepairFormBase, public ColorPopupViewDelegate {
    Q_OBJECT
    Q_PROPERTY(int iPageType READ pageType WRITE setIPageType)
public:
    static constexpr int kTypeTag = 1003;

    ComplaintRepairDetailViewController();
    ~ComplaintRepairDetailViewController() override;

    void setIPageType(int type) { iPageType = type; }
    int pageType() const { return iPageType; }

    void viewDidLoad() override;
    void fetchType();
    void didPressedSelect();
    void popupView(ColorPopupView *popup, int selectItemIndex) override;
    void changeCommunity(const QStringList &community);
    // The community field.
    void communityPressed();

    int iPageType = 0;
    QString strCommunityID;
    QStringList arrTypeName;
    QStringList arrTypeID;
    QString strTypeName;
    QString strTypeID;

    pf::Label *lblCommunity() const { return m_lblCommunity; }
    pf::Label *lblType() const { return m_lblType; }
    ColorPopupView *mPopupView() const { return m_popup; }

protected:
    QString formTitle() const override;
    QString placeholderText() const override;
    QString submitTitle() const override;
    qreal buildTopBlock(pf::ScrollView *scroll) override;
    void customerArrived(const CustomerModel &customer) override;
    bool checkBeforeSubmitting() override;
    QString submissionPath() const override;
    BaseHttpClient::Params submissionFields() const override;
    std::unique_ptr<SubmissionConfirmation> confirmationPage() const override;
    bool slidesForKeyboard() const override { return true; }
    void otherReply(const QJsonObject &data, int tag) override;

private:
    bool hasCategories() const { return iPageType == 2 || iPageType == 3; }

    pf::Label *m_lblCommunity = nullptr;
    pf::Label *m_lblType = nullptr;
    QPointer<ColorPopupView> m_popup;
};
