// What the complaint and public-repair form and the personal repair form share: the customer request,
// the description box with its keyboard toolbar, the photo list with its rows, viewer and picker, the
// contact block, the submit button, the description rule, the photo upload chain, the submission and the
// hand-over to the confirmation page. Each form adds its own top block, checks, fields and texts.
//
// A submission runs under the loading HUD, from the tap until the reply or the end of the chain; a tap
// while one runs starts nothing, so ids of two chains never mix. The form is built from the customer
// reply; while none has come, a failed customer request leaves words in the form's place that ask again
// when tapped.
#pragma once

#include "app/account/CustomerModel.h"
#include "app/repairs/PhotoCell.h"
#include "app/repairs/PhotoList.h"
#include "app/repairs/ShowPhotoViewController.h"
#include "app/shell/BaseViewController.h"
#include "platform/device/ImagePicker.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextView.h"

#include <memory>

namespace pf {
class Button;
class ImageView;
class KeyboardLift;
class Label;
class ScrollView;
class TableView;
} // namespace pf

class PhotoUploadChain;
class SubmissionConfirmation;

class RepairFormBase : public BaseViewController,
                       public pf::TextViewDelegate,
                       public pf::TableViewDataSource,
                       public pf::TableViewDelegate,
                       public pf::ActionSheetDelegate,
                       public PhotoCellDelegat,
                       public ShowPhotoViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kCustomerTag = 1001;
    static constexpr int kSubmitTag = 1002;
    static constexpr int kMinimumLength = 11; // "more than 10", counted in text units, untrimmed
    static inline const QString kTooShort = QStringLiteral("所填写的内容需要超过10个字！");

    RepairFormBase();
    ~RepairFormBase() override;

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    void backPressed(pf::Control *sender) override;

    void getUserDataConnection();
    void cerateBaseView(const QString &address, const QString &userName);
    // The submit button.
    void submitPressed();
    void fetchComplaint();
    void resignKeyboard();
    void updateView();

    // Photos.
    void openAlbum() override;
    void openIndex(int index) override;
    void deletePhoto() override;
    void clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex) override;
    void didFinishPickingImage(const pf::PickedImage &picked);

    // Description box.
    void textViewDidBeginEditing(pf::TextView *textView) override;
    void textViewDidEndEditing(pf::TextView *textView) override;

    // Photo table.
    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

    QString strUserName;
    const PhotoList &photos() const { return m_photos; }
    int iSectionNum() const { return m_photos.sectionNum(); }
    int iLastSection() const { return m_photos.lastSection(); }
    int iShowPhoto = 0;
    bool isSubmitting() const { return m_submitting; }
    PhotoUploadChain *chain() const { return m_chain; }

    pf::ScrollView *scrollMain() const { return m_scrollMain; }
    pf::TextView *textNotice() const { return m_textNotice; }
    pf::Label *lblPlaceholder() const { return m_lblPlaceholder; }
    pf::TableView *myTableView() const { return m_myTableView; }
    pf::View *viewCamera() const { return m_viewCamera; }
    pf::View *viewMesssage() const { return m_viewMesssage; }
    pf::Label *lblName() const { return m_lblName; }
    pf::Label *lblAddress() const { return m_lblAddress; }
    pf::Button *btnSubmit() const { return m_btnSubmit; }
    // Shown in the form's place after a failed customer request, until the form is built.
    pf::Button *reloadButton() const { return m_reload; }

protected:
    qreal barBottom() const;
    // Hooks of each form.
    virtual QString formTitle() const = 0;
    virtual QString placeholderText() const = 0;
    virtual QString submitTitle() const = 0;
    // Builds the block above the description in the scroll view and answers its bottom (0 for none).
    virtual qreal buildTopBlock(pf::ScrollView *scroll) = 0;
    virtual void customerArrived(const CustomerModel &customer) = 0;
    // Checks after the description rule; false ends the tap (having said why).
    virtual bool checkBeforeSubmitting() { return true; }
    // Empty when this form has no submission.
    virtual QString submissionPath() const = 0;
    // The form fields; "picture_id" is added by the base.
    virtual BaseHttpClient::Params submissionFields() const = 0;
    virtual std::unique_ptr<SubmissionConfirmation> confirmationPage() const = 0;
    // The form's content goes up while the description is edited.
    virtual bool slidesForKeyboard() const { return false; }
    // Custom replies of the subclass.
    virtual void otherReply(const QJsonObject &, int) {}

    static QString userMobile();

private:
    void openPicker(pf::ImageSource source);
    // Empties the description and the photos after a filed report.
    void clearSubmitted();
    void submissionEnded();

    PhotoList m_photos;
    PhotoUploadChain *m_chain = nullptr;
    QStringList m_pictureIds;
    bool m_submitting = false;
    bool m_built = false;

    pf::ScrollView *m_scrollMain = nullptr;
    std::unique_ptr<pf::KeyboardLift> m_lift;
    pf::View *m_viewCamera = nullptr;
    pf::ImageView *m_textBackground = nullptr;
    pf::Label *m_lblPlaceholder = nullptr;
    pf::TextView *m_textNotice = nullptr;
    pf::ImageView *m_imagePhotoBg = nullptr;
    pf::TableView *m_myTableView = nullptr;
    pf::View *m_viewMesssage = nullptr;
    pf::View *m_body = nullptr;
    pf::ImageView *m_bodyBackground = nullptr;
    pf::Label *m_lblName = nullptr;
    pf::Label *m_lblAddress = nullptr;
    pf::Button *m_btnSubmit = nullptr;
    pf::Button *m_reload = nullptr;
    qreal m_topBlockBottom = 0;
};
