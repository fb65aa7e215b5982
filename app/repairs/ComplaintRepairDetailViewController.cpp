/*
 * Builds the form for a public repair (page type 2) or a complaint (3) on top of RepairFormBase. A
 * top block shows the current community, which a picker can switch, and a category selector filled
 * from the server. The page type picks one PageTexts record for every caption, path and warning;
 * other types get empty texts and no top block. A community switch arrives as a notification
 * carrying id and name. Categories are asked for only after the customer's data arrived, and the
 * chosen index sets the type id sent with the submission.
 */
#include "app/repairs/ComplaintRepairDetailViewController.h"

#include "app/account/CommunityViewController.h"
#include "app/common/LMUserDetail.h"
#include "app/common/NotificationNames.h"
#include "app/repairs/RepairSureViewController.h"
#include "app/repairs/SureViewController.h"
#include "app/repairs/TypeModel.h"
#include "app/shell/Blurb.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

// The texts of page types 2 (public repair) and 3 (complaint).
struct PageTexts {
    const char *title;
    const char *communityCaption;
    const char *typeCaption;
    const char *typePrompt;
    const char *placeholder;
    const char *submit;
    // Category list path, asked with a signed GET once the customer is known.
    const char *categoryPath;
    // Toast shown when submitting without a category.
    const char *missingType;
    // Path the form is posted to, handed to the base through submissionPath.
    const char *submissionPath;
};

constexpr PageTexts kRepair{"公共报修详情",        "目前您报修的小区为 ：", "选择报修的类型 ：",
                            "请选择报修类型",      "请描述报修的内容",      "准确无误，提交报修",
                            "/1.0/repairCategory", "请选择报修类型 ！",     "/1.0/repair"};
constexpr PageTexts kComplaint{
    "投诉详情",           "目前您投诉的小区为 ：", "选择投诉的类型 ：", "请选择投诉类型", "请描述投诉的内容",
    "准确无误，提交投诉", "/1.0/complainCategory", "请选择投诉类型 ！", "/1.0/complain"};

// Any type other than 2 or 3, including 1 and the default 0, gets nullptr. Each caller then falls
// back to an empty text or does nothing.
const PageTexts *textsOf(int pageType)
{
    return pageType == 2 ? &kRepair : pageType == 3 ? &kComplaint : nullptr;
}

QString utf8Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

ComplaintRepairDetailViewController::ComplaintRepairDetailViewController() = default;

ComplaintRepairDetailViewController::~ComplaintRepairDetailViewController()
{
    // The observer's lambda captures this, so it must be removed before the object is gone.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    // m_popup is a QPointer, so it is null once the popup is destroyed. If the popup is still
    // alive, it loses its delegate here so it cannot call back into this object.
    if (m_popup)
        m_popup->setDelegate(nullptr);
}

void ComplaintRepairDetailViewController::viewDidLoad()
{
    // The notification object is read as a string list, the community id first and its name
    // second.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, AppNotification::kChangeCommunity,
        [this](const pf::Notification &note) { changeCommunity(note.object.toStringList()); });
    RepairFormBase::viewDidLoad();
}

QString ComplaintRepairDetailViewController::formTitle() const
{
    if (const PageTexts *texts = textsOf(iPageType))
        return utf8Text(texts->title);
    // Page type 1 has no PageTexts but still gets its own title; other unknown types get an empty
    // one.
    return iPageType == 1 ? QStringLiteral("个人报修详情") : QString();
}

QString ComplaintRepairDetailViewController::placeholderText() const
{
    const PageTexts *texts = textsOf(iPageType);
    return texts ? utf8Text(texts->placeholder) : QString();
}

QString ComplaintRepairDetailViewController::submitTitle() const
{
    // Only type 3 uses the complaint wording; every other type, 1 included, gets the repair button
    // text.
    return iPageType == 3 ? utf8Text(kComplaint.submit) : utf8Text(kRepair.submit);
}

qreal ComplaintRepairDetailViewController::buildTopBlock(pf::ScrollView *scroll)
{
    const PageTexts *texts = textsOf(iPageType);
    // No texts means no top block, and 0 tells the base that nothing was added.
    if (!texts)
        return 0;
    auto *block = pf::add(scroll, new pf::View(QRectF(0, 0, 320, 155)), {.background = pf::Color::clear()});
    pf::add(block, new pf::Label(QRectF(10, 10, 200, 15), utf8Text(texts->communityCaption)),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(13)});
    pf::add(block, new pf::ImageView(pf::Image::named(QStringLiteral("addressBg.png"))))
        ->setFrame(QRectF(10, 30, 300, 40));
    pf::add(block, new pf::ImageView(pf::Image::named(QStringLiteral("ico_arrow"))))
        ->setFrame(QRectF(295, 45, 5, 10));
    // Without stored user details, the community label starts empty until a change notification
    // fills it.
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    m_lblCommunity = pf::add(
        block, new pf::Label(QRectF(20, 40, 150, 20), user ? user->communityName : QString()),
        {.background = pf::Color::clear(), .textColor = pf::Color::gray(), .font = pf::Font::systemFont(17)});
    // A transparent button with the same frame as the address background, so a tap anywhere on the
    // community row opens the picker.
    auto *change =
        pf::add(block, new pf::Button(QRectF(10, 30, 300, 40)), {.background = pf::Color::clear()});
    change->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { communityPressed(); });

    pf::add(block, new pf::Label(QRectF(10, 80, 200, 15), utf8Text(texts->typeCaption)),
            {.background = pf::Color::clear(), .font = pf::Font::systemFont(13)});
    auto *selector = pf::add(block, new pf::Button(QRectF(10, 105, 300, 40)));
    selector->setBackgroundImage(pf::Image::named(QStringLiteral("Selectedbg.png")));
    selector->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedSelect(); });
    m_lblType = pf::add(selector, new pf::Label(QRectF(10, 10, 200, 20), utf8Text(texts->typePrompt)),
                        {.background = pf::Color::clear(), .textColor = pf::Color::gray()});
    // The label lies inside the selector button; with its own interaction off, taps reach the
    // button.
    m_lblType->setUserInteractionEnabled(false);
    pf::add(block, new pf::ImageView(pf::Image::named(QStringLiteral("line_bottom.png"))))
        ->setFrame(QRectF(0, 154, 320, 1));
    // The block starts at y 0, so its bottom, 155, is also its height.
    return block->frame().bottom();
}

void ComplaintRepairDetailViewController::customerArrived(const CustomerModel &customer)
{
    // The customer's community becomes the default, and only then are the categories asked for.
    strCommunityID = customer.community_id;
    fetchType();
}

void ComplaintRepairDetailViewController::fetchType()
{
    // Types without texts ask nothing, so their category lists stay empty.
    if (const PageTexts *texts = textsOf(iPageType))
        addRequestOperation(signRequestURL(utf8Text(texts->categoryPath)), {}, kTypeTag, Get);
}

void ComplaintRepairDetailViewController::otherReply(const QJsonObject &data, int tag)
{
    // Only the category reply is read here; other tags are ignored.
    if (tag != kTypeTag)
        return;
    // Names and ids are appended in step, so one index names and identifies the same category in
    // both lists. A missing "categorys" array adds nothing.
    for (const QJsonValue &entry : data.value(QStringLiteral("categorys")).toArray()) {
        const TypeModel type = recordWithDataDict<TypeModel>(entry.toObject());
        arrTypeName.append(type.name);
        arrTypeID.append(type.oid);
    }
}

void ComplaintRepairDetailViewController::didPressedSelect()
{
    // The popup lists the names received so far; with none yet, it opens empty.
    auto *popup = new ColorPopupView(QString(), arrTypeName);
    popup->setDelegate(this);
    m_popup = popup;
    popup->show(this);
}

void ComplaintRepairDetailViewController::popupView(ColorPopupView *, int selectItemIndex)
{
    // A negative or too large index changes nothing, leaving the previous category.
    if (selectItemIndex < 0 || selectItemIndex >= arrTypeID.size())
        return;
    strTypeName = arrTypeName.at(selectItemIndex);
    strTypeID = arrTypeID.at(selectItemIndex);
    if (m_lblType)
        m_lblType->setText(strTypeName);
}

void ComplaintRepairDetailViewController::communityPressed()
{
    auto *community = new CommunityViewController;
    community->isHaveAddress = false;
    community->model = 1;
    community->strFromPage = QStringLiteral("2");
    auto *navigation = new pf::NavigationController(community);
    navigation->setNavigationBarHidden(true);
    // The picker is presented, without a navigation bar, from the navigation controller if there
    // is one, otherwise from this controller.
    pf::ViewController *presenter = navigationController()
                                        ? static_cast<pf::ViewController *>(navigationController())
                                        : static_cast<pf::ViewController *>(this);
    presenter->presentViewController(navigation, true);
}

void ComplaintRepairDetailViewController::changeCommunity(const QStringList &community)
{
    // A list with fewer than two entries is ignored, leaving the current community.
    if (community.size() < 2)
        return;
    strCommunityID = community.at(0);
    if (m_lblCommunity)
        m_lblCommunity->setText(community.at(1));
}

bool ComplaintRepairDetailViewController::checkBeforeSubmitting()
{
    // Only the category is checked; a chosen category id lets the submission go on.
    if (!strTypeID.isEmpty())
        return true;
    // Types without texts return false with no message. Otherwise the warning shows for one
    // second.
    if (const PageTexts *texts = textsOf(iPageType))
        Blurb::makeText(utf8Text(texts->missingType))->setDuration(1).show();
    return false;
}

QString ComplaintRepairDetailViewController::submissionPath() const
{
    const PageTexts *texts = textsOf(iPageType);
    return texts ? utf8Text(texts->submissionPath) : QString();
}

BaseHttpClient::Params ComplaintRepairDetailViewController::submissionFields() const
{
    // Sends the chosen category id, the text view's content, the community id, the user name and
    // mobile, and version "2".
    BaseHttpClient::Params form{
        {QStringLiteral("category_id"), strTypeID},       {QStringLiteral("content"), textNotice()->text()},
        {QStringLiteral("community_id"), strCommunityID}, {QStringLiteral("username"), strUserName},
        {QStringLiteral("mobile"), userMobile()},         {QStringLiteral("v"), QStringLiteral("2")}};
    // Only the public repair adds "type" = "2"; complaints go to their own path.
    if (iPageType == 2)
        form.insert(QStringLiteral("type"), QStringLiteral("2"));
    return form;
}

std::unique_ptr<SubmissionConfirmation> ComplaintRepairDetailViewController::confirmationPage() const
{
    // Complaints confirm with SureViewController; every other type, not only 2, uses
    // RepairSureViewController.
    if (iPageType == 3)
        return std::make_unique<SureViewController>();
    return std::make_unique<RepairSureViewController>();
}
