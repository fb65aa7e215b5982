// The compact complaint (page kind 1) or repair (2) sender: a category, a description and at most one
// photo, then a result panel with the number the server gave. Its back and OK buttons use the base
// screen's back action, which closes a presented screen, so it is shown presented.
#pragma once

#include "app/repairs/CategoryModel.h"
#include "app/shell/BaseViewController.h"
#include "app/views/ColorPopupView.h"
#include "platform/device/ImagePicker.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"

#include <QList>
#include <QPointer>

namespace pf {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextField;
class TextView;
} // namespace pf

class PhotoUploadChain;

class SendMsgViewController : public BaseViewController,
                              public ColorPopupViewDelegate,
                              public pf::ActionSheetDelegate {
    Q_OBJECT
public:
    static constexpr int kCategoryTag = 5;
    static constexpr int kSendTag = 7;
    static inline const QString kPageName = QStringLiteral("SendMsgView");
    static inline const QString kPhotoFile = QStringLiteral("pic.png");
    static inline const QString kNoCategory = QStringLiteral("请选择报修类型！");
    static inline const QString kNoContent = QStringLiteral("请填写报修详情信息！");
    static inline const QString kTooShort = QStringLiteral("报修详情信息长度不能小于10！");
    // The notice the photo's upload starts with, for kUploadNoticeSeconds; the upload's reply turns it
    // into "更新成功" while it still shows.
    static inline const QString kUploadNotice = QStringLiteral("提示测试图片");
    static constexpr double kUploadNoticeSeconds = 2;

    explicit SendMsgViewController(int page = 0);
    ~SendMsgViewController() override;

    static std::unique_ptr<SendMsgViewController> initWithPage(int page);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reponseDatas(const QJsonObject &data, int tag) override;

    void initViews();
    void loadCategory();
    void typePressed();
    void photoPressed();
    void submitPressed();
    void popupView(ColorPopupView *popup, int selectItemIndex) override;
    void clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex) override;
    void didFinishPickingImage(const pf::PickedImage &picked);
    void delImage();
    void showMsg(const QString &text);
    void resignKeyboard();
    void upLoadPhoto();
    void sendMsgData(const QString &categoryId, const QString &content, const QString &pictureId);
    void showResultView(const QJsonObject &reply);

    // Spaces and tabs trimmed from both ends; line breaks stay.
    static QString trimmedDescription(const QString &text);
    static QString photoPath();

    int mPage = 0;
    qreal mainHeight = 0;
    QList<CategoryModel> categorys;
    QString mCategoryId;
    QString mContentStr;

    ColorPopupView *mPopupView() const { return m_popup; }
    // The row chosen on the picker opened last; −1 until one is chosen (the picker itself goes away).
    int selectIndex() const { return m_selectIndex; }
    pf::ScrollView *scrollView() const { return m_scrollView; }
    pf::TextField *typeTextField() const { return m_typeTextField; }
    pf::TextView *contentView() const { return m_contentView; }
    pf::ImageView *imgView() const { return m_imgView; }
    pf::Button *deleteBut() const { return m_deleteBut; }
    pf::Button *submitBtn() const { return m_submitBtn; }
    pf::Button *okBtn() const { return m_okBtn; }
    pf::View *resultView() const { return m_resultView; }
    pf::AlertView *mAlertView() const { return m_alert; }

private:
    void openPicker(pf::ImageSource source);
    qreal top() const;

    QPointer<ColorPopupView> m_popup;
    QPointer<pf::AlertView> m_alert;
    PhotoUploadChain *m_chain = nullptr;
    bool m_sending = false;
    int m_selectIndex = -1;
    bool m_hasCamera = false;

    pf::ScrollView *m_scrollView = nullptr;
    pf::Button *m_typeBtn = nullptr;
    pf::TextField *m_typeTextField = nullptr;
    pf::Label *m_contentLabel = nullptr;
    pf::TextView *m_contentView = nullptr;
    pf::Button *m_imgBtn = nullptr;
    pf::ImageView *m_imgView = nullptr;
    pf::Button *m_deleteBut = nullptr;
    pf::Button *m_submitBtn = nullptr;
    pf::Button *m_okBtn = nullptr;
    pf::View *m_resultView = nullptr;
};
