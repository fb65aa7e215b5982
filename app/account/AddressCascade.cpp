/*
 * A picker cascade for address levels, owned by the screen as its QObject parent. addRow stores
 * each level's button and display field by level index. A button press clears the levels below,
 * then request() sends a list through m_requests and hands the reply to the screen's reponseDatas.
 * The screen passes it to handleReply, which fills m_strArr, m_idArr and m_skyvaneArr and opens a
 * popup. popupView then copies the picked row's name and id into that level. The three arrays
 * always hold the most recent list, and popup indices refer to them.
 */
#include "app/account/AddressCascade.h"

#include "app/common/AppStyle.h"
#include "app/common/ReplyText.h"
#include "app/net/ApiSupport.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/Blurb.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>
#include <memory>

AddressCascade::AddressCascade(BaseViewController *screen, Options options)
    : QObject(screen), m_screen(screen), m_options(std::move(options))
{}

AddressCascade::~AddressCascade()
{
    // Detaches the popup so it cannot call popupView on a destroyed cascade.
    if (m_popup)
        m_popup->setDelegate(nullptr);
}

pf::TextField *AddressCascade::addRow(pf::View *container, Level level, const QRectF &buttonFrame,
                                      const QString &backgroundImage, const QRectF &fieldFrame,
                                      const QString &placeholder)
{
    auto *button =
        pf::add(container, new pf::Button(buttonFrame), {.textColor = pf::Color::black(), .tag = level + 1});
    button->setBackgroundImage(pf::Image::named(backgroundImage));
    button->addTarget(pf::Control::TouchUpInside, [this, level](pf::Control *) { buttonPressed(level + 1); });
    m_buttons[level] = button;
    // Display only: touches go through to the button.
    m_fields[level] = pf::add(container, new pf::TextField(fieldFrame),
                              {.background = pf::Color::clear(),
                               .font = AppFont::small(),
                               .alignment = Qt::AlignLeft | Qt::AlignVCenter,
                               .placeholder = placeholder,
                               .interaction = false});
    return m_fields[level];
}

void AddressCascade::buttonPressed(int tag)
{
    if (tag < 1 || tag > kLevelCount)
        return;
    // While a list request is out, every level's button is ignored, so only one reply and one
    // popup are pending at a time.
    if (m_requests.isOut(kListKind))
        return;
    const auto level = Level(tag - 1);
    switch (level) {
    case Province:
        request(QStringLiteral("/1.0/region"), ProvinceTag);
        break;
    case City:
    case District:
    case Community: {
        // City, District and Community each need the level directly above chosen, because its id
        // is the query value.
        const auto parent = Level(level - 1);
        if (!isChosen(parent)) {
            toast(missingText(parent));
            return;
        }
        const QString path = level == Community ? QStringLiteral("/1.0/community?region_id=")
                                                : QStringLiteral("/1.0/region?parentid=");
        // The tag is ProvinceTag + level: City gives 12, District 13, Community 14, matching the
        // Tag enum.
        request(path + api::pathValue(id(parent)), int(ProvinceTag) + int(level));
        break;
    }
    case Building:
        if (!isChosen(Community)) {
            toast(missingText(Community));
            return;
        }
        // The option picks both the path and the tag: BuildTag asks "/1.0/build" with tag 15,
        // otherwise "/1.0/building" is asked with tag 16.
        request((m_options.buildingTag == BuildTag ? QStringLiteral("/1.0/build?community_id=")
                                                   : QStringLiteral("/1.0/building?community_id=")) +
                    api::pathValue(id(Community)),
                m_options.buildingTag);
        break;
    case Room:
        if (m_options.typeRoom) {
            // A typed room needs only the building's text, not its id. It returns before empty(),
            // which would clear nothing below Room anyway.
            if (text(Building).isEmpty()) {
                toast(missingText(Building));
                return;
            }
            m_options.typeRoom();
            return;
        }
        if (!isChosen(Building)) {
            toast(missingText(Building));
            return;
        }
        request(QStringLiteral("/1.0/unit?skyvane_building=") + api::pathValue(id(Building)), RoomTag);
        return;
    }
    // Reached only by Province through Building after a request is sent. Every lower level is
    // cleared at once, before the reply, so no child pick stays under a new parent.
    empty(level);
}

void AddressCascade::empty(Level below)
{
    // Lower ids are set to an empty QString rather than reset, so hasId stays true for them. For
    // example, pressing City clears levels 2 to 5.
    for (int lower = below + 1; lower < kLevelCount; ++lower) {
        if (m_fields[lower])
            m_fields[lower]->setText(QString());
        m_ids[lower] = QString();
    }
    // Province, District, City and Community (everything above Building) also drop the picked
    // building's skyvane.
    if (below < Building)
        m_skyvane.clear();
}

void AddressCascade::request(const QString &path, int tag)
{
    // The screen gets the reply and the end as from its own tagged request: an empty reply ends as one.
    BaseViewController *screen = m_screen;
    // The outcome starts as Failure. The HTTP success callback sets EmptyReply before passing data
    // on, so the end handler reports Failure for a failed call and EmptyReply for a success that
    // produced no reply.
    auto outcome = std::make_shared<RequestOutcome>(RequestOutcome::Failure);
    // The URL is signed once, when the request is built, and captured by value.
    const ScreenRequests::Start start = [url = screen->signRequestURL(path),
                                         outcome](QObject *context, BaseHttpClient::Suc suc,
                                                  BaseHttpClient::Failure failure) {
        BaseHttpClient::httpType(
            BaseViewController::Get, url, {}, context,
            [outcome, suc = std::move(suc)](const QString &raw, const QJsonObject &data) {
                *outcome = RequestOutcome::EmptyReply;
                suc(raw, data);
            },
            std::move(failure));
    };
    // With showsLoading the HUD shows with empty text. Otherwise no loading look is given.
    const ScreenRequests::Look look{.loading = m_options.showsLoading ? std::optional<QString>(QString(""))
                                                                      : std::nullopt};
    m_requests.send(
        kListKind, look, start,
        [screen, tag](const QJsonObject &reply) {
            // Same order as the screen's own tagged requests: the data first, then
            // requestDidFinish with Reply.
            screen->reponseDatas(reply, tag);
            screen->requestDidFinish(tag, RequestOutcome::Reply);
        },
        [screen, tag, outcome] { screen->requestDidFinish(tag, *outcome); });
}

bool AddressCascade::handleReply(const QJsonObject &reply, int tag)
{
    // Only the list tags 11 to 17 belong to the cascade.
    if (tag < ProvinceTag || tag > RoomTag)
        return false;
    pf::log("%@", reply);
    QJsonArray rows;
    // The first listed key whose value is an array wins. If none matches, rows stay empty and the
    // popup shows an empty list.
    for (const QString &key : m_options.listKeys) {
        if (reply.value(key).isArray()) {
            rows = reply.value(key).toArray();
            break;
        }
    }
    // The previous list is replaced, so the indices of any later choice refer to this reply's
    // rows.
    m_strArr.clear();
    m_idArr.clear();
    m_skyvaneArr.clear();
    for (const QJsonValue &row : rows) {
        const QJsonObject item = row.toObject();
        m_strArr.append(pf::describe(item.value(QStringLiteral("name"))));
        m_idArr.append(pf::describe(item.value(QStringLiteral("id"))));
        const QJsonValue skyvane = item.value(QStringLiteral("skyvane"));
        // A row without "skyvane" stores "" rather than a missing value.
        m_skyvaneArr.append(ReplyText::of(skyvane, ReplyText::Missing::Empty));
    }
    if (m_popup) {
        // The older popup is detached before dismissing, so closing it never reports a choice into
        // the new list.
        m_popup->setDelegate(nullptr);
        m_popup->dismiss();
    }
    // Every tag that passes the check above maps to a level, so the Room fallback is never reached
    // from here.
    auto *popup = new ColorPopupView(listTitle(levelOfTag(tag).value_or(Room)), m_strArr);
    popup->setDelegate(this);
    popup->setTag(tag);
    m_popup = popup;
    popup->show(m_screen);
    return true;
}

void AddressCascade::popupView(ColorPopupView *popup, int selectItemIndex)
{
    pf::log("%d", selectItemIndex);
    // The popup closes itself after a choice.
    if (popup == m_popup)
        m_popup = nullptr;
    const std::optional<Level> level = levelOfTag(popup->tag());
    // A popup tag outside the list tags, or an index outside the current list, leaves every level
    // as it was.
    if (!level || selectItemIndex < 0 || selectItemIndex >= m_strArr.size())
        return;
    setText(*level, m_strArr.at(selectItemIndex));
    m_ids[*level] = m_idArr.at(selectItemIndex);
    // Only picks from the BuildingTag list set the skyvane. Rows from BuildTag are not read for
    // it.
    if (popup->tag() == BuildingTag)
        m_skyvane = m_skyvaneArr.at(selectItemIndex);
}

QString AddressCascade::text(Level level) const
{
    // If the field no longer exists, the level reads as "".
    return m_fields[level] ? m_fields[level]->text() : QString();
}

QString AddressCascade::id(Level level) const
{
    return m_ids[level].value_or(QString(""));
}

bool AddressCascade::isChosen(Level level) const
{
    return !text(level).isEmpty() && hasId(level);
}

void AddressCascade::setText(Level level, const QString &text)
{
    if (m_fields[level])
        m_fields[level]->setText(text);
}

void AddressCascade::setId(Level level, const QString &id)
{
    m_ids[level] = id;
}

std::optional<AddressCascade::Level> AddressCascade::firstMissing(Level last) const
{
    // Checks levels in order from Province, so with last = Community, an unchosen City is reported
    // even if District is also empty.
    for (int level = Province; level <= last; ++level) {
        if (!isChosen(Level(level)))
            return Level(level);
    }
    return std::nullopt;
}

QString AddressCascade::missingText(Level level)
{
    switch (level) {
    case Province:
        return QStringLiteral("请选择省");
    case City:
        return QStringLiteral("请选择市");
    case District:
        return QStringLiteral("请选择区");
    case Community:
        return QStringLiteral("请选择小区");
    case Building:
        return QStringLiteral("请选择楼栋");
    case Room:
        break;
    }
    // Room reads "请输入房间", asking for the room to be entered rather than chosen.
    return QStringLiteral("请输入房间");
}

void AddressCascade::toast(const QString &text, int seconds)
{
    std::unique_ptr<Blurb> blurb = Blurb::makeText(text);
    blurb->setGravity(2).setDuration(seconds).show();
}

QString AddressCascade::listTitle(Level level)
{
    switch (level) {
    case Province:
        return QStringLiteral("选择省");
    case City:
        return QStringLiteral("选择市");
    case District:
        return QStringLiteral("选择区");
    case Community:
        return QStringLiteral("选择小区");
    case Building:
        return QStringLiteral("选择楼栋");
    case Room:
        break;
    }
    return QStringLiteral("选择房间");
}

std::optional<AddressCascade::Level> AddressCascade::levelOfTag(int tag)
{
    switch (tag) {
    case ProvinceTag:
    case CityTag:
    case DistrictTag:
    case CommunityTag:
        // 11 to 14 map by subtraction, so 14 − 11 = 3 gives Community. Both building tags map to
        // Building.
        return Level(tag - ProvinceTag);
    case BuildTag:
    case BuildingTag:
        return Building;
    case RoomTag:
        return Room;
    default:
        return std::nullopt;
    }
}
