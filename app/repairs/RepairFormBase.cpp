/*
 * Runs the shared repair form. viewDidLoad asks for the customer, and the first customer reply
 * builds the scroll view with the subclass's top block, the description box, the photo table, the
 * contact block and the submit button. updateView stacks these again whenever the number of photos
 * changes. A submission checks the description and the subclass's rules, uploads the photos
 * through the chain, then posts the fields with the picture ids. An accepted reply opens the
 * confirmation page and empties the form, and m_submitting blocks further taps until
 * submissionEnded clears it.
 */
#include "app/repairs/RepairFormBase.h"

#include "app/common/AppStyle.h"
#include "app/common/ReplyText.h"
#include "app/common/UserDefaultsHelper.h"
#include "app/repairs/PhotoUploadChain.h"
#include "app/repairs/RepairCustomer.h"
#include "app/repairs/RepairSubmission.h"
#include "app/repairs/SubmissionConfirmation.h"
#include "app/shell/AppContext.h"
#include "app/shell/Blurb.h"
#include "app/shell/Hud.h"
#include "app/shell/ReloadButton.h"
#include "app/views/KeyboardDoneToolbar.h"
#include "app/views/UIButtonStrechableBgImage.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

// This is the vertical space between the stacked blocks, and also the space left below the submit
// button.
constexpr double kGap = 10;

// The caption colour of the placeholder and the contact block.
pf::Color lightGray()
{
    return pf::Color::lightGray();
}

} // namespace

RepairFormBase::RepairFormBase() = default;

RepairFormBase::~RepairFormBase() = default;

qreal RepairFormBase::barBottom() const
{
    // The title bar ends at 64 points from system version 7 and at 44 points on earlier versions;
    // the scroll view starts there.
    return pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
}

QString RepairFormBase::userMobile()
{
    return UserDefaultsHelper::getStringForKey(QStringLiteral("userMobile"));
}

void RepairFormBase::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(formTitle(), true);
    m_chain = new PhotoUploadChain(this);
    // The reload button repeats the same customer request. Only requestDidFinish shows it, after a
    // failure while the form is still unbuilt.
    m_reload = ReloadButton::add(view(), barBottom(), [this] { getUserDataConnection(); });
    getUserDataConnection();
}

void RepairFormBase::getUserDataConnection()
{
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/customer")), {}, kCustomerTag, Get);
}

void RepairFormBase::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag == kCustomerTag) {
        // The form is built once, from the first customer reply.
        if (m_built)
            return;
        const CustomerModel customer = recordWithDataDict<CustomerModel>(data);
        // The address comes from RepairCustomer::address and the name from the reply's "name" key;
        // the form is built before customerArrived runs.
        cerateBaseView(RepairCustomer::address(data), data.value(QStringLiteral("name")).toString());
        customerArrived(customer);
        return;
    }
    if (tag == kSubmitTag) {
        // A null page means no confirmation screen is pushed, but the form is still emptied below.
        std::unique_ptr<SubmissionConfirmation> page = confirmationPage();
        if (page) {
            page->setStrOrderID(ReplyText::of(data, "id"));
            page->setStrCreateTime(ReplyText::of(data, "create_time"));
            page->setStrLucky(ReplyText::of(data, "lucky"));
            pushIfNavigated(std::move(page), true);
        }
        // The report is filed: the form the resident comes back to is empty, so one report makes one
        // order.
        clearSubmitted();
        return;
    }
    // Replies with any tag other than the customer or submit tag go to the subclass.
    otherReply(data, tag);
}

void RepairFormBase::requestDidFinish(int tag, RequestOutcome outcome)
{
    // The failure was said; without the form the screen would stay empty under its title bar.
    if (tag == kCustomerTag && outcome != RequestOutcome::Reply && !m_built)
        m_reload->setHidden(false);
}

void RepairFormBase::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void RepairFormBase::cerateBaseView(const QString &address, const QString &userName)
{
    // This is set first, so that reponseDatas ignores any customer reply that arrives later.
    m_built = true;
    if (m_reload)
        m_reload->setHidden(true);
    strUserName = userName;
    const qreal screenHeight = pf::Screen::bounds().height();
    // The width is a fixed 320 points, and every frame below assumes it.
    m_scrollMain = pf::add(view(), new pf::ScrollView(QRectF(0, barBottom(), 320, screenHeight - 64)),
                           {.background = pf::Color::clear()});
    // The keyboard lift exists only for forms whose slidesForKeyboard returns true; otherwise
    // m_lift stays null and editing moves nothing.
    if (slidesForKeyboard()) {
        m_lift = std::make_unique<pf::KeyboardLift>();
        m_lift->attach(m_scrollMain);
    }
    // The description block starts kGap below the top block's bottom. For example, a top block
    // ending at 120 puts the description at 130, and a form with no top block puts it at 10.
    m_topBlockBottom = buildTopBlock(m_scrollMain);

    // Description and photos.
    m_viewCamera = pf::add(m_scrollMain, new pf::View(QRectF(10, m_topBlockBottom + kGap, 300, 300)),
                           {.background = pf::Color::clear()});
    m_textBackground = pf::add(m_viewCamera, new pf::ImageView(QRectF(0, 0, 300, 150)));
    UIImageViewStrechableImage::strechableImage(m_textBackground, QStringLiteral("addressBg_2.png"), 0, 10);
    m_lblPlaceholder = pf::add(
        m_viewCamera, new pf::Label(QRectF(10, 10, 200, 20), placeholderText()),
        {.background = pf::Color::clear(), .textColor = lightGray(), .font = pf::Font::systemFont(13)});
    // The text view sits over the 150-point background, with 10 points of inset on each side.
    m_textNotice = pf::add(m_viewCamera, new pf::TextView(QRectF(10, 10, 280, 130)),
                           {.background = pf::Color::clear(), .font = pf::Font::systemFont(13)});
    m_textNotice->setDelegate(this);
    m_textNotice->setInputAccessoryView(KeyboardDoneToolbar::make([this] { resignKeyboard(); }));
    m_imagePhotoBg = pf::add(m_viewCamera, new pf::ImageView(QRectF(0, 160, 300, 80)));
    UIImageViewStrechableImage::strechableImage(m_imagePhotoBg, QStringLiteral("addressBg_2.png"), 0, 10);
    // The table starts one row high at y 170, inside the photo background at y 160; updateView
    // resizes both to the number of rows.
    m_myTableView = pf::add(m_viewCamera, new pf::TableView(QRectF(10, 170, 280, PhotoCell::kRowHeight)),
                            {.background = pf::Color::clear()});
    m_myTableView->setScrollEnabled(false);
    m_myTableView->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);

    // Contact information.
    m_viewMesssage =
        pf::add(m_scrollMain, new pf::View(QRectF(0, 0, 320, 100)), {.background = pf::Color::clear()});
    pf::add(m_viewMesssage, new pf::ImageView(pf::Image::named(QStringLiteral("cell_top_gray.png"))))
        ->setFrame(QRectF(10, 0, 300, 40));
    pf::add(m_viewMesssage, new pf::Label(QRectF(20, 10, 280, 20), QStringLiteral("您的联系信息 :")),
            {.background = pf::Color::clear(),
             .textColor = pf::Color::black(),
             .font = pf::Font::systemFont(13)});
    m_body =
        pf::add(m_viewMesssage, new pf::View(QRectF(10, 40, 300, 70)), {.background = pf::Color::clear()});
    m_bodyBackground = pf::add(m_body, new pf::ImageView(QRectF(0, 0, 300, 70)));
    UIImageViewStrechableImage::strechableImage(m_bodyBackground, QStringLiteral("cell_bottom.png"), 0, 10);
    m_lblName = pf::add(
        m_body, new pf::Label(QRectF(10, 10, 280, 20), strUserName + QStringLiteral("，") + userMobile()),
        {.background = pf::Color::clear(),
         .textColor = pf::Color::gray(),
         .font = pf::Font::systemFont(13),
         .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    const pf::Font addressFont = pf::Font::systemFont(13);
    // The address is measured at the label's width of 280, with a 2000-point height cap. An
    // address that measures zero, such as an empty one, still gets 20 points.
    qreal addressHeight =
        pf::TextMeasurer::shared().measure(address, addressFont, QSizeF(280, 2000)).height();
    if (addressHeight <= 0)
        addressHeight = 20;
    m_lblAddress =
        pf::add(m_body, new pf::Label(QRectF(10, 40, 280, addressHeight), address),
                {.background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = addressFont});
    m_lblAddress->setNumberOfLines(0);
    // The body grows with the address. For example, an address 36 points high ends at 76, so the
    // body is 86 high and the contact view ends at 40 + 86 = 126.
    const qreal bodyHeight = m_lblAddress->frame().bottom() + 10;
    m_body->setFrame(QRectF(10, 40, 300, bodyHeight));
    m_bodyBackground->setFrame(QRectF(0, 0, 300, bodyHeight));
    m_viewMesssage->setFrame(QRectF(0, 0, 320, m_body->frame().bottom()));

    // The submit button is also built at y 0; updateView places it under the contact view.
    m_btnSubmit = pf::add(m_scrollMain, new pf::Button(QRectF(10, 0, 300, 40)),
                          {.textColor = pf::Color::black(), .font = pf::Font::boldSystemFont(15)});
    m_btnSubmit->setTitle(submitTitle());
    m_btnSubmit->setBackgroundImage(pf::Image::named(QStringLiteral("btn_up")));
    m_btnSubmit->setBackgroundImage(pf::Image::named(QStringLiteral("btn_down")), pf::Control::Highlighted);
    m_btnSubmit->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { submitPressed(); });
    updateView();
}

void RepairFormBase::updateView()
{
    // Before the form is built there is nothing to lay out, so the method can be called at any
    // time.
    if (!m_viewCamera)
        return;
    // The table is one kRowHeight per photo row. The photo background is 10 points taller, and the
    // camera view ends 10 points below that background, at 160 + tableHeight + 20.
    const qreal tableHeight = PhotoCell::kRowHeight * iSectionNum();
    m_myTableView->setFrame(QRectF(10, 170, 280, tableHeight));
    m_imagePhotoBg->setFrame(QRectF(0, 160, 300, tableHeight + 10));
    m_viewCamera->setFrame(QRectF(10, m_topBlockBottom + kGap, 300, m_imagePhotoBg->frame().bottom() + 10));
    QRectF contact = m_viewMesssage->frame();
    contact.moveTop(m_viewCamera->frame().bottom() + kGap);
    m_viewMesssage->setFrame(contact);
    m_btnSubmit->setFrame(QRectF(10, contact.bottom() + kGap, 300, 40));
    // The content size ends kGap below the submit button, so scrolling can reach the whole button.
    m_scrollMain->setContentSize(QSizeF(320, m_btnSubmit->frame().bottom() + kGap));
}

// Keyboard

void RepairFormBase::textViewDidBeginEditing(pf::TextView *textView)
{
    // The placeholder is hidden by emptying its text; textViewDidEndEditing or clearSubmitted puts
    // it back.
    m_lblPlaceholder->setText(QString());
    // The form's content goes up as far as the description needs to clear the keyboard and its bar; the
    // title bar and the scroll area stay where they are.
    if (m_lift)
        m_lift->lift(pf::KeyboardLift::kAsNeeded, textView);
}

void RepairFormBase::textViewDidEndEditing(pf::TextView *textView)
{
    // The placeholder comes back only when the box is left empty; any typed text keeps it blank.
    if (textView->text().isEmpty()) {
        m_lblPlaceholder->setText(placeholderText());
        m_lblPlaceholder->setTextColor(lightGray());
    }
    textView->resignFirstResponder();
}

void RepairFormBase::resignKeyboard()
{
    // The keyboard's going brings the lifted form back.
    if (m_textNotice)
        m_textNotice->resignFirstResponder();
}

// Submission

void RepairFormBase::submitPressed()
{
    // A second tap during a running submission starts nothing, so ids from two upload chains never
    // mix.
    if (m_submitting)
        return;
    // The length counts QString units. A description of ten characters shows the blurb for 1 s,
    // and one of eleven passes.
    if (m_textNotice->text().size() < kMinimumLength) {
        Blurb::makeText(kTooShort)->setDuration(1).show();
        return;
    }
    // A failed subclass check or an empty path ends the tap before m_submitting is set, so the
    // next tap can try again.
    if (!checkBeforeSubmitting() || submissionPath().isEmpty())
        return;
    m_submitting = true;
    // Ids from any earlier submission are dropped, so this post carries only the ids of this
    // chain.
    m_pictureIds.clear();
    hud::showLoading();
    // With no photos the post is sent at once and has no "picture_id" field.
    if (m_photos.count() == 0) {
        fetchComplaint();
        return;
    }
    m_chain->start(
        m_photos.arrPhotoPath(),
        [this](const QStringList &ids) {
            // The chain's ids are kept for fetchComplaint, and the loading HUD is shown again
            // before the post.
            m_pictureIds = ids;
            hud::showLoading();
            fetchComplaint();
        },
        [this] { submissionEnded(); });
}

void RepairFormBase::fetchComplaint()
{
    BaseHttpClient::Params form = submissionFields();
    // The ids are joined with '|'; for example, ids "a" and "b" become "a|b".
    if (!m_pictureIds.isEmpty())
        form.insert(QStringLiteral("picture_id"), m_pictureIds.join(QLatin1Char('|')));
    RepairSubmission::send(
        submissionPath(), form, this, [this](const QJsonObject &reply) { reponseDatas(reply, kSubmitTag); },
        [this] { submissionEnded(); });
}

void RepairFormBase::clearSubmitted()
{
    // Each view is checked for null, so clearSubmitted can run before the form is built.
    if (m_textNotice)
        m_textNotice->setText(QString());
    if (m_lblPlaceholder) {
        m_lblPlaceholder->setText(placeholderText());
        m_lblPlaceholder->setTextColor(lightGray());
    }
    m_photos.clear();
    m_pictureIds.clear();
    // The form is laid out again and the table reloaded only once the table exists.
    if (m_myTableView) {
        updateView();
        m_myTableView->reloadData();
    }
}

void RepairFormBase::submissionEnded()
{
    m_submitting = false;
}

// Photos

void RepairFormBase::openAlbum()
{
    // Editing ends first, so the keyboard is closed before the action sheet shows.
    view()->endEditing(true);
    auto *sheet = new pf::ActionSheet(QString(), this, QStringLiteral("取消"), QString(),
                                      {QStringLiteral("拍照"), QStringLiteral("从手机相片选择")});
    sheet->showInView(view());
}

void RepairFormBase::clickedButtonAtIndex(pf::ActionSheet *sheet, int buttonIndex)
{
    // The first other button, "拍照", opens the camera; any other index that is not the cancel
    // button opens the photo library.
    if (buttonIndex == sheet->cancelButtonIndex())
        return;
    if (buttonIndex == sheet->firstOtherButtonIndex())
        openPicker(pf::ImageSource::Camera);
    else
        openPicker(pf::ImageSource::PhotoLibrary);
}

void RepairFormBase::openPicker(pf::ImageSource source)
{
    pf::StandInDevices *devices = AppContext::devices();
    // Without a camera "拍照" does nothing.
    if (!devices || !devices->imagePicker.isSourceAvailable(source))
        return;
    // The QPointer drops a picker result that arrives after this screen has been destroyed.
    QPointer<RepairFormBase> self(this);
    devices->imagePicker.pick(source, false, [self](const pf::PickedImage &picked) {
        if (self)
            self->didFinishPickingImage(picked);
    });
}

void RepairFormBase::didFinishPickingImage(const pf::PickedImage &picked)
{
    // A cancelled pick or a null image changes nothing.
    if (picked.cancelled || picked.original.isNull())
        return;
    // When the photo list refuses the image, an error shows for 1 s and the table stays as it was.
    if (!m_photos.add(picked.original)) {
        hud::showErrMsg(QStringLiteral("图片保存失败"), 1);
        return;
    }
    updateView();
    m_myTableView->reloadData();
}

void RepairFormBase::openIndex(int index)
{
    // An index outside the photo list is ignored, and iShowPhoto keeps its old value.
    if (index < 0 || index >= m_photos.count())
        return;
    // iShowPhoto records which photo the viewer shows; deletePhoto removes that same index.
    iShowPhoto = index;
    auto viewer = std::make_unique<ShowPhotoViewController>();
    viewer->setIsCanDelete(true);
    viewer->setImageSelect(m_photos.arrPhoto().at(index));
    viewer->setDelegate(this);
    pushIfNavigated(std::move(viewer), true);
}

void RepairFormBase::deletePhoto()
{
    m_photos.removeAt(iShowPhoto);
    updateView();
    m_myTableView->reloadData();
}

// Photo table

int RepairFormBase::numberOfRowsInSection(pf::TableView *, int)
{
    return iSectionNum();
}

pf::TableViewCell *RepairFormBase::cellForRowAtIndexPath(pf::TableView *tableView,
                                                         const pf::IndexPath &indexPath)
{
    // A reused cell is taken when the table has one; otherwise a new PhotoCell is made.
    auto *cell =
        dynamic_cast<PhotoCell *>(tableView->dequeueReusableCellWithIdentifier(PhotoCell::kIdentifier));
    if (!cell)
        cell = new PhotoCell;
    const int row = indexPath.row;
    const bool last = row == iSectionNum() - 1;
    // The last row holds iLastSection photos and every other row holds PhotoList::kPerRow.
    const int inRow = last ? iLastSection() : PhotoList::kPerRow;
    // Each of the cell's four slots is set on every call, and empty slots get a null image, so a
    // reused cell shows no stale photo.
    for (int slot = 1; slot <= 4; ++slot) {
        // The photo index is row × kPerRow + slot − 1; for example, row 1, slot 2 is index kPerRow
        // + 1.
        const int index = row * PhotoList::kPerRow + slot - 1;
        cell->setImg(slot, slot <= inRow ? m_photos.arrPhoto().at(index) : QImage());
    }
    cell->setIsLast(last);
    cell->setILastNum(inRow);
    cell->setIndexPathRow(row);
    cell->setDelegate(this);
    return cell;
}

qreal RepairFormBase::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    // Every row has the same height, which matches the table height that updateView sets.
    return PhotoCell::kRowHeight;
}
