/*
 * Holds what both invitation screens build on. A subclass calls addScrollView, then
 * addNumberField, which puts the field into that scroll view; later, getUserDataConnection sends
 * the field's text. The reply comes back through reponseDatas, which handles the invitation tag
 * itself and hands every other tag to otherReply, which does nothing unless overridden.
 */
#include "app/community/InviteFormViewController.h"

#include "app/community/InviteNumber.h"
#include "app/shell/Hud.h"
#include "app/views/KeyboardDoneToolbar.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

InviteFormViewController::~InviteFormViewController()
{
    // Stops the field calling back into a controller that is being destroyed.
    if (m_numberField)
        m_numberField->setDelegate(nullptr);
}

void InviteFormViewController::backPressed(pf::Control *)
{
    popIfNavigated(true);
}

void InviteFormViewController::addScrollView(const QSizeF &contentSize, bool scrollEnabled)
{
    const QRectF screen = pf::Screen::bounds();
    const qreal top = pf::Screen::systemVersionNumber() >= 7 ? 64 : 44;
    m_scrollView = pf::add(view(), new pf::ScrollView(QRectF(0, top, screen.width(), screen.height() - 64)),
                           {.background = pf::Color::clear()});
    m_scrollView->setContentSize(contentSize);
    m_scrollView->setScrollEnabled(scrollEnabled);
}

pf::TextField *InviteFormViewController::addNumberField(const QRectF &frame, const QString &placeholder)
{
    // Needs addScrollView first, because the field is added to m_scrollView.
    m_numberField = pf::add(m_scrollView, new pf::TextField(frame),
                            {.font = pf::Font::systemFont(16), .placeholder = placeholder});
    m_numberField->setKeyboardType(pf::KeyboardType::NumberPad);
    m_numberField->setDelegate(this);
    m_numberField->setInputAccessoryView(KeyboardDoneToolbar::make([this] { viewTapped(); }));
    return m_numberField;
}

void InviteFormViewController::viewTapped()
{
    // Scrolls back to the top over 0.3 s, then drops the keyboard.
    pf::Animation::animate(0.3, [this] { m_scrollView->setContentOffset(QPointF(0, 0)); });
    m_numberField->resignFirstResponder();
}

void InviteFormViewController::getUserDataConnection()
{
    // The field's text goes into the path as typed, percent-encoded by invitePath; the answer
    // returns under kInviteTag.
    m_requests.send(kInviteTag, {.type = Get, .path = invitenumber::invitePath(m_numberField->text())},
                    [this](const QJsonObject &data) { reponseDatas(data, kInviteTag); });
}

void InviteFormViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag != kInviteTag) {
        otherReply(data, tag);
        return;
    }
    // Anything other than "ok" equal to 1, including a missing key, counts as refused.
    if (invitenumber::isSent(data))
        invitationSent();
    else
        hud::showErrMsg(kRefused, 1.0);
}

void InviteFormViewController::otherReply(const QJsonObject &, int) {}
