/*
 * Builds the form for a complaint (page 1) or a repair report (page 2): a category picker, a
 * description, an optional photo and a submit button. viewDidLoad lays out the views and requests
 * the categories; typePressed opens a popup and popupView records the pick. A photo comes through
 * an action sheet and the image picker and is saved as a PNG at photoPath, which moves the submit
 * button down. submitPressed checks the input, sets m_sending, then either uploads the photo
 * through PhotoUploadChain before sendMsgData or sends at once. The reply comes back to
 * reponseDatas under kSendTag and lays the result view over the form. Any other page number loads
 * no categories, so submit stops at kNoCategory.
 */
#include "app/repairs/SendMsgViewController.h"

#include "app/common/AppStyle.h"
#include "app/repairs/PhotoList.h"
#include "app/repairs/PhotoUploadChain.h"
#include "app/repairs/RepairAnalytics.h"
#include "app/repairs/RepairSubmission.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/views/KeyboardDoneToolbar.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>
#include <QSaveFile>

namespace {

// The photo's top sits here, and when there is no photo the submit button sits here too.
constexpr double kSubmitTop = 245;

bool isPage(int page)
{
    return page == 1 || page == 2;
}

} // namespace

SendMsgViewController::SendMsgViewController(int page) : mPage(page) {}

// Unhooking the popup stops one that is still showing from calling back into a destroyed form.
SendMsgViewController::~SendMsgViewController()
{
    if (m_popup)
        m_popup->setDelegate(nullptr);
    // The photo is the form's own: it goes with the form.
    pf::Files::remove(photoPath());
}

std::unique_ptr<SendMsgViewController> SendMsgViewController::initWithPage(int page)
{
    return std::make_unique<SendMsgViewController>(page);
}

// The path is fixed, so a new pick overwrites the previous photo file.
QString SendMsgViewController::photoPath()
{
    return pf::Files::pathInDocuments(kPhotoFile);
}

qreal SendMsgViewController::top() const
{
    return pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
}

void SendMsgViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The scroll view fills the screen below the title bar on every screen height.
    mainHeight = pf::Screen::bounds().height() - 63;
    view()->setBackgroundColor(AppColor::formBackground());
    // The chain has this form as its parent and is used by upLoadPhoto.
    m_chain = new PhotoUploadChain(this);
    initViews();
    loadCategory();
}

void SendMsgViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (pf::Analytics *pages = RepairAnalytics::analytics())
        pages->beginPage(kPageName);
}

void SendMsgViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = RepairAnalytics::analytics())
        pages->endPage(kPageName);
}

void SendMsgViewController::initViews()
{
    const bool complaint = mPage == 1;
    setTitle(mPage == 1 ? QStringLiteral("投诉") : mPage == 2 ? QStringLiteral("报修") : QString(), true);
    m_scrollView = pf::add(view(), new pf::ScrollView(QRectF(0, top(), 320, mainHeight)),
                           {.background = pf::Color::clear()});
    m_typeBtn =
        pf::add(m_scrollView, new pf::Button(QRectF(10, 10, 300, 40)), {.textColor = pf::Color::black()});
    m_typeBtn->setBackgroundImage(pf::Image::named(QStringLiteral("select_bg")));
    m_typeBtn->setBackgroundImage(pf::Image::named(QStringLiteral("select_bg_act")),
                                  pf::Control::Highlighted);
    m_typeBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { typePressed(); });
    // The field takes no touches and lies over the type button, so taps pass to the button while
    // the field shows the chosen name.
    m_typeTextField = pf::add(m_scrollView, new pf::TextField(QRectF(15, 10, 260, 40)),
                              {.background = pf::Color::clear(), .interaction = false});
    m_contentLabel = pf::add(m_scrollView, new pf::Label(QRectF(10, 60, 300, 25)),
                             {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    if (isPage(mPage)) {
        m_typeTextField->setPlaceholder(complaint ? QStringLiteral("请选择投诉类型")
                                                  : QStringLiteral("请选择报修类型"));
        m_contentLabel->setText(complaint ? QStringLiteral("填写投诉详情信息")
                                          : QStringLiteral("填写报修详情信息"));
    }
    m_contentView = pf::add(m_scrollView, new pf::TextView(QRectF(10, 85, 300, 100)),
                            {.background = pf::Color::whiteColor(),
                             .font = pf::Font::systemFont(14),
                             .cornerRadius = 5,
                             .borderWidth = 1,
                             .borderColor = pf::Color::lightGray()});
    m_contentView->setInputAccessoryView(KeyboardDoneToolbar::make([this] { resignKeyboard(); }));
    m_imgBtn = pf::add(m_scrollView, new pf::Button(QRectF(10, 195, 142, 40)));
    m_imgBtn->setImage(pf::Image::named(QStringLiteral("camera")));
    m_imgBtn->setImage(pf::Image::named(QStringLiteral("camera_act")), pf::Control::Highlighted);
    m_imgBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { photoPressed(); });
    // The image view has zero height until a photo is picked.
    m_imgView = pf::add(m_scrollView, new pf::ImageView(QRectF(10, kSubmitTop, 300, 0)));
    const pf::Image cancel = pf::Image::named(QStringLiteral("PU_cancel.png"));
    // The delete button sits near the photo's top-right corner and stays hidden until a photo is
    // shown.
    m_deleteBut =
        pf::add(m_scrollView, new pf::Button(QRectF(QPointF(295, 235), cancel.size())), {.hidden = true});
    m_deleteBut->setImage(cancel);
    m_deleteBut->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { delImage(); });
    m_submitBtn = pf::add(m_scrollView, new pf::Button(QRectF(10, kSubmitTop, 300, 43)));
    if (isPage(mPage)) {
        const QString name =
            complaint ? QStringLiteral("submit_complaint") : QStringLiteral("submit_repairs");
        m_submitBtn->setImage(pf::Image::named(name));
        m_submitBtn->setImage(pf::Image::named(name + QStringLiteral("_act")), pf::Control::Highlighted);
    }
    m_submitBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { submitPressed(); });
}

void SendMsgViewController::loadCategory()
{
    if (!isPage(mPage))
        return;
    const QString path =
        mPage == 1 ? QStringLiteral("/1.0/complainCategory") : QStringLiteral("/1.0/repairCategory");
    addRequestOperation(signRequestURL(path), {}, kCategoryTag, Get);
}

void SendMsgViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == kCategoryTag) {
        // The list is replaced on each reply, so indexes from an earlier list no longer apply.
        categorys.clear();
        for (const QJsonValue &entry : data.value(QStringLiteral("categorys")).toArray())
            categorys.append(recordWithDataDict<CategoryModel>(entry.toObject()));
    } else if (tag == kSendTag) {
        showResultView(data);
    }
}

// Category

void SendMsgViewController::typePressed()
{
    // A tap before the categories arrive, or after an empty reply, opens nothing.
    if (categorys.isEmpty())
        return;
    QStringList names;
    for (const CategoryModel &category : std::as_const(categorys))
        names.append(category.name);
    // The previous popup is unhooked so only the newest one reports picks.
    if (m_popup)
        m_popup->setDelegate(nullptr);
    auto *popup = new ColorPopupView(
        mPage == 2 ? QStringLiteral("请选择报修类型") : QStringLiteral("请选择投诉类型"), names);
    popup->setDelegate(this);
    m_popup = popup;
    // Each new popup clears the pick. If it is closed without a choice, submit reports kNoCategory
    // even though the field still shows the old name.
    m_selectIndex = -1;
    popup->show(this);
}

void SendMsgViewController::popupView(ColorPopupView *popup, int selectItemIndex)
{
    // Indexes outside the popup's names are ignored.
    if (selectItemIndex < 0 || selectItemIndex >= popup->data.size())
        return;
    popup->setSelectIndex(selectItemIndex);
    m_selectIndex = selectItemIndex;
    m_typeTextField->setText(popup->data.at(selectItemIndex));
}

// Photo

void SendMsgViewController::photoPressed()
{
    pf::StandInDevices *devices = AppContext::devices();
    // This is kept so clickedButtonAtIndex knows which buttons the sheet showed.
    m_hasCamera = devices && devices->imagePicker.isSourceAvailable(pf::ImageSource::Camera);
    const QStringList buttons = m_hasCamera ? QStringList{QStringLiteral("相机"), QStringLiteral("相册")}
                                            : QStringList{QStringLiteral("相册")};
    auto *sheet = new pf::ActionSheet(pf::LocalizedStrings::shared().text(QStringLiteral("上传图片")), this,
                                      QStringLiteral("取消"), QString(), buttons);
    sheet->showInView(view());
}

void SendMsgViewController::clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex)
{
    if (buttonIndex == sheet->cancelButtonIndex())
        return;
    // With a camera, 0 is the camera and 1 the library. Without one, the single button opens the
    // saved-photos album.
    const int other = buttonIndex - sheet->firstOtherButtonIndex();
    if (m_hasCamera)
        openPicker(other == 0 ? pf::ImageSource::Camera : pf::ImageSource::PhotoLibrary);
    else
        openPicker(pf::ImageSource::SavedPhotosAlbum);
}

void SendMsgViewController::openPicker(pf::ImageSource source)
{
    pf::StandInDevices *devices = AppContext::devices();
    if (!devices || !devices->imagePicker.isSourceAvailable(source))
        return;
    // If the form is gone when the picker returns, the result is dropped.
    QPointer<SendMsgViewController> self(this);
    devices->imagePicker.pick(source, false, [self](const pf::PickedImage &picked) {
        if (self)
            self->didFinishPickingImage(picked);
    });
}

void SendMsgViewController::didFinishPickingImage(const pf::PickedImage &picked)
{
    if (picked.cancelled || picked.original.isNull())
        return;
    QImage image = picked.original;
    // Only images wider than PhotoList::kWidth are scaled, and narrower ones are stored as picked.
    if (image.width() > PhotoList::kWidth)
        image = PhotoList::scaledToListWidth(image);
    QSaveFile file(photoPath());
    // If any step fails, an error is shown and the old photo and layout stay as they were.
    if (!pf::Files::createFolder(pf::Files::documentsFolder()) || !file.open(QIODevice::WriteOnly) ||
        !image.save(&file, "PNG") || !file.commit()) {
        hud::showErrMsg(QStringLiteral("图片保存失败"), 1);
        return;
    }
    // The image is read back from the file, so the one shown is the one later uploaded.
    const QImage stored(photoPath());
    m_imgView->setImage(pf::Image(stored));
    m_imgView->setFrame(QRectF(QPointF(10, kSubmitTop), QSizeF(stored.size())));
    m_deleteBut->setHidden(false);
    // Submit moves 10 below the photo. A 200-high photo spans 245 to 445, so submit goes to 455
    // and the content height to 528.
    m_submitBtn->setFrame(QRectF(10, m_imgView->frame().bottom() + 10, 300, 43));
    m_scrollView->setContentSize(QSizeF(320, m_submitBtn->frame().top() + 73));
}

void SendMsgViewController::delImage()
{
    m_imgView->setImage(pf::Image());
    m_imgView->setFrame(QRectF(10, kSubmitTop, 300, 0));
    m_deleteBut->setHidden(true);
    m_submitBtn->setFrame(QRectF(10, kSubmitTop, 300, 43));
    // 245 + 53 gives a content height of 298.
    m_scrollView->setContentSize(QSizeF(320, kSubmitTop + 53));
    // The form keeps no photo it does not show.
    pf::Files::remove(photoPath());
}

// Sending

QString SendMsgViewController::trimmedDescription(const QString &text)
{
    // Only spaces and tabs are trimmed, and only at the ends. "  fix door\t" becomes "fix door",
    // while newlines stay and count toward the length.
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

void SendMsgViewController::submitPressed()
{
    if (m_sending)
        return;
    // Category checks come first, then empty text, then length.
    if (m_selectIndex < 0 || m_selectIndex >= categorys.size()) {
        showMsg(kNoCategory);
        return;
    }
    const QString content = trimmedDescription(m_contentView->text());
    if (content.isEmpty()) {
        showMsg(kNoContent);
        return;
    }
    // The length counts UTF-16 units after trimming, so a nine-character description is too short.
    if (content.size() < 10) {
        showMsg(kTooShort);
        return;
    }
    const QString categoryId = categorys.at(m_selectIndex).oid;
    // Until the photo and the report are through, a tap on submit does nothing.
    m_sending = true;
    // Whether a photo exists is read from the image view, which delImage clears.
    if (!m_imgView->image().isNull()) {
        // These are kept for the chain's success callback, which runs after this call returns.
        mCategoryId = categoryId;
        mContentStr = content;
        upLoadPhoto();
        return;
    }
    // The loading HUD blocks touches until the report is through.
    hud::showLoading();
    sendMsgData(categoryId, content, QString());
}

void SendMsgViewController::upLoadPhoto()
{
    hud::showSucMsg(kUploadNotice, kUploadNoticeSeconds);
    // The report follows the upload under its "更新成功", or under nothing once the notice has gone; a
    // failed upload is said either way (the chain's error shows without a HUD too).
    m_chain->start(
        {photoPath()},
        [this](const QStringList &ids) { sendMsgData(mCategoryId, mContentStr, ids.value(0)); },
        [this] { m_sending = false; });
}

void SendMsgViewController::sendMsgData(const QString &categoryId, const QString &content,
                                        const QString &pictureId)
{
    // The picture_id field is added only when an upload returned an id.
    BaseHttpClient::Params form{{QStringLiteral("category_id"), categoryId},
                                {QStringLiteral("content"), content}};
    if (!pictureId.isEmpty())
        form.insert(QStringLiteral("picture_id"), pictureId);
    // Page 1 posts a complaint and any other page posts a repair.
    const QString path = mPage == 1 ? QStringLiteral("/1.0/complain") : QStringLiteral("/1.0/repair");
    RepairSubmission::send(
        path, form, this, [this](const QJsonObject &reply) { reponseDatas(reply, kSendTag); },
        [this] { m_sending = false; });
}

void SendMsgViewController::showResultView(const QJsonObject &reply)
{
    const bool complaint = mPage == 1;
    // Repair results move the labels up by 15 and the button by 10, and they get no divider line.
    const qreal shift = complaint ? 0 : 15;
    m_resultView =
        pf::add(view(), new pf::View(QRectF(0, top(), 320, 420)), {.background = AppColor::formBackground()});
    pf::add(m_resultView,
            new pf::Label(QRectF(15, 10, 300, 30),
                          complaint ? QStringLiteral("投诉提交成功！") : QStringLiteral("报修提交成功！")),
            {.background = pf::Color::clear(), .textColor = pf::Color::redColor()});
    if (complaint)
        pf::add(m_resultView, new pf::View(QRectF(0, 45, 320, 1)), {.background = pf::Color::lightGray()});
    const pf::Image gray = pf::Image::named(QStringLiteral("label_bg_gray"));
    const pf::Color pattern = gray.isNull() ? pf::Color::whiteColor() : pf::Color::pattern(gray.qimage());
    // The id may come back as a string or a number. A missing id shows as "0".
    const QString id = reply.value(QStringLiteral("id")).isString()
                           ? reply.value(QStringLiteral("id")).toString()
                           : QString::number(reply.value(QStringLiteral("id")).toInteger());
    pf::add(m_resultView,
            new pf::Label(
                QRectF(10, 55 - shift, 300, 40),
                (complaint ? QStringLiteral("  投诉编号：%1") : QStringLiteral("  报修编号：%1")).arg(id)),
            {.background = pattern, .font = pf::Font::systemFont(14)});
    const int index = m_selectIndex;
    // The name comes from the pick made at submit time and is blank if the index is out of range.
    const QString name = index >= 0 && index < categorys.size() ? categorys.at(index).name : QString();
    pf::add(m_resultView,
            new pf::Label(
                QRectF(10, 94 - shift, 300, 40),
                (complaint ? QStringLiteral("  投诉类型：%1") : QStringLiteral("  报修类型：%1")).arg(name)),
            {.background = pattern, .font = pf::Font::systemFont(14)});
    const qreal lower = complaint ? 0 : 10;
    m_okBtn = pf::add(m_resultView, new pf::Button(QRectF(10, 160 - lower, 300, 43)));
    m_okBtn->setBackgroundImage(pf::Image::named(QStringLiteral("achieve_btn")));
    m_okBtn->setBackgroundImage(pf::Image::named(QStringLiteral("achieve_btn_act")),
                                pf::Control::Highlighted);
    // The OK button leaves the screen the same way the back button does.
    m_okBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *sender) { backPressed(sender); });
    pf::add(m_resultView, new pf::View(QRectF(10, 212 - lower, 300, 52)),
            {.background = pf::Color::whiteColor(), .borderWidth = 1, .borderColor = pf::Color::lightGray()});
    pf::add(m_resultView,
            new pf::Label(QRectF(15, 213 - lower, complaint ? 255 : 295, 25), QStringLiteral("温馨提示：")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(14)});
    pf::add(m_resultView,
            new pf::Label(QRectF(15, 233 - lower, 295, 25),
                          complaint ? QStringLiteral("由于网络原因没有上传成功时，请再次提交投诉。")
                                    : QStringLiteral("由于网络原因没有上传成功时，请再次提交报修订单。")),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(12)});
}

void SendMsgViewController::showMsg(const QString &text)
{
    // One alert is made on first use and reused, with only its message changed.
    if (!m_alert)
        m_alert = new pf::AlertView(QStringLiteral("提示"), QString(), nullptr, QStringLiteral("确定"));
    m_alert->setMessage(text);
    m_alert->show(view()->window());
}

void SendMsgViewController::resignKeyboard()
{
    m_contentView->resignFirstResponder();
}
