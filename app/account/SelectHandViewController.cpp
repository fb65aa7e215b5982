/*
 * Runs the hand-picked community screen: viewDidLoad creates an AddressCascade, lays out its four
 * rows from province down to community, and every server reply is handed straight to it. The
 * finish button checks that each level up to the community is filled, then either stores the
 * choice for the recording page or announces it, and closes the presented stack. The cascade has
 * to exist before buildViews adds rows to it and before reponseDatas forwards a reply, which is
 * why viewDidLoad creates it first.
 */
#include "app/account/SelectHandViewController.h"

#include "app/account/CommunityChoice.h"
#include "app/common/AppStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

using Level = AddressCascade::Level;

SelectHandViewController::SelectHandViewController() = default;
SelectHandViewController::~SelectHandViewController() = default;

void SelectHandViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    // Created before buildViews, which adds its rows, and before any reply reaches reponseDatas.
    m_cascade = new AddressCascade(this, {});
    buildViews();
    setTitle(QStringLiteral("选择小区"), true);
}

void SelectHandViewController::buildViews()
{
    // Top offset: 9 on system version 7 or later and -11 before, so every row moves by 20 points
    // between them; e.g. the province row sits at y 94 or 74.
    const qreal t = pf::Screen::systemVersionNumber() >= 7.0f ? 9 : -11;
    pf::add(view(), new pf::Label(QRectF(10, t + 60, 200, 20), QStringLiteral("请设置地址")),
            {.background = pf::Color::clear(), .textColor = pf::Color::black(), .font = AppFont::heading()});

    // The two upper rows share the short background side by side at x 10 and 169; the lower two
    // span the width, sized from the "Selectedbg" image.
    const QSizeF shortSize = pf::Image::named(QStringLiteral("Selectedbg_short")).size();
    const QSizeF wideSize = pf::Image::named(QStringLiteral("Selectedbg")).size();
    const QString shortImage = QStringLiteral("Selectedbg_short");
    const QString wideImage = QStringLiteral("inputText");
    m_cascade->addRow(view(), Level::Province, QRectF(QPointF(10, t + 85), shortSize), shortImage,
                      QRectF(15, t + 85, 120, 40), QStringLiteral("选择省"));
    m_cascade->addRow(view(), Level::City, QRectF(QPointF(169, t + 85), shortSize), shortImage,
                      QRectF(180, t + 85, 120, 40), QStringLiteral("选择市"));
    m_cascade->addRow(view(), Level::District, QRectF(QPointF(10, t + 140), wideSize), wideImage,
                      QRectF(15, t + 140, 260, 40), QStringLiteral("选择区"));
    m_cascade->addRow(view(), Level::Community, QRectF(QPointF(10, t + 195), wideSize), wideImage,
                      QRectF(15, t + 195, 270, 40), QStringLiteral("选择小区"));

    const pf::Image finishImage = pf::Image::named(QStringLiteral("finish"));
    // Sized to its own image; the "finish_click" image shows while the button is pressed.
    auto *finishButton =
        pf::add(view(), new pf::Button(QRectF(QPointF(10, t + 245), finishImage.size())), {.tag = 7});
    finishButton->setBackgroundImage(finishImage);
    finishButton->setBackgroundImage(pf::Image::named(QStringLiteral("finish_click")),
                                     pf::Control::Highlighted);
    finishButton->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { finish(); });
}

void SelectHandViewController::reponseDatas(const QJsonObject &data, int tag)
{
    m_cascade->handleReply(data, tag);
}

void SelectHandViewController::finish()
{
    // A missing level up to the community stops here with its message, so nothing is stored,
    // announced or closed.
    if (const std::optional<Level> missing = m_cascade->firstMissing(Level::Community)) {
        AddressCascade::toast(AddressCascade::missingText(*missing));
        return;
    }
    const QString name = m_cascade->text(Level::Community);
    // For the recording page the address is the province, city and district names run together
    // without a separator, e.g. "A", "B" and "C" give "ABC".
    if (strFromPage == community::kRecordingPage) {
        community::storeHandChoice(name,
                                   m_cascade->text(Level::Province) + m_cascade->text(Level::City) +
                                       m_cascade->text(Level::District),
                                   m_cascade->id(Level::Community));
    } else {
        community::announce(m_cascade->id(Level::Community), name);
    }
    // Both branches end here, so the stack closes only after a complete choice.
    community::closeStack(this);
}

void SelectHandViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
