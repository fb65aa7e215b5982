// "评价": rates a finished complaint or repair as satisfied (chosen at start) or not, with a remark that
// may not be empty. Types "1" (public repair) and "2" (complaint) go to "/1.0/complain/comments", "3"
// (personal repair) to "/1.0/personalRepairsInfo/score"; an accepted rating returns the navigation
// stack to its root. The loading HUD covers the screen while the rating is on its way, so one tap sends
// one rating.
#pragma once

#include "app/shell/BaseViewController.h"
#include "platform/ui/TextView.h"

namespace pf {
class Button;
class Label;
} // namespace pf

class CommentViewController : public BaseViewController, public pf::TextViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString strComplain_id MEMBER strComplain_id)
    Q_PROPERTY(QString strType MEMBER strType)
public:
    static constexpr int kRatingTag = 1001;
    static constexpr int kYesTag = 101;
    static constexpr int kNoTag = 102;

    // Set by the opener.
    QString strComplain_id;
    QString strType;

    void viewDidLoad() override;
    void loadDefaultData() { isYes = true; }
    void didPressedYesOrNo(int tag);
    void updateButton();
    void didPresedComment();
    void showAlertMsg(const QString &message);
    void fetchComplaint();
    void reponseDatas(const QJsonObject &data, int tag) override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    void resignKeyboard();
    void backPressed(pf::Control *sender) override;

    void textViewDidBeginEditing(pf::TextView *textView) override;
    void textViewDidEndEditing(pf::TextView *textView) override;

    bool isYes = true;
    pf::Button *btnYes() const { return m_btnYes; }
    pf::Button *btnNO() const { return m_btnNO; }
    pf::Button *submitButton() const { return m_submit; }
    pf::TextView *textComment() const { return m_textComment; }
    pf::Label *lblPlaceholder() const { return m_lblPlaceholder; }

private:
    void createBaseView();
    pf::Button *choiceButton(pf::View *bar, const QRectF &frame, const QString &title, int tag);

    pf::Button *m_btnYes = nullptr;
    pf::Button *m_btnNO = nullptr;
    pf::Button *m_submit = nullptr;
    pf::TextView *m_textComment = nullptr;
    pf::Label *m_lblPlaceholder = nullptr;
    bool m_sending = false;
};
