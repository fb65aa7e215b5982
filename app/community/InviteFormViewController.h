// What the two invitation screens share: the scroll view under the title bar that holds everything, the
// number field with its number pad and "完成" bar, and the invitation request (tag 5) with its answer.
#pragma once

#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <QPointer>

class InviteFormViewController : public BaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kInviteTag = 5;
    static inline const QString kRefused = QStringLiteral("发送失败");

    ~InviteFormViewController() override;

    void backPressed(pf::Control *sender) override;
    // The "完成" key: the content back to the top, the keyboard away.
    void viewTapped();
    // Sends the number in the field, unless an invitation is still on its way. One the server refuses
    // says "发送失败" for 1 s.
    void getUserDataConnection();
    void reponseDatas(const QJsonObject &data, int tag) override;

    pf::ScrollView *scrollView() const { return m_scrollView; }
    pf::TextField *numberField() const { return m_numberField; }

protected:
    void addScrollView(const QSizeF &contentSize, bool scrollEnabled);
    pf::TextField *addNumberField(const QRectF &frame, const QString &placeholder);
    // The invitation went out.
    virtual void invitationSent() = 0;
    // Replies of the screen's other requests.
    virtual void otherReply(const QJsonObject &data, int tag);

private:
    QPointer<pf::ScrollView> m_scrollView;
    QPointer<pf::TextField> m_numberField;
    ScreenRequests m_requests{this};
};
