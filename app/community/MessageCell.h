// A row of the message centre: a white panel with the merchant's name, the date and the text, the
// message's picture on the left when it has a jpg, jpeg or png one, and the unread marker. With a
// picture the row is 121 points high and the text takes up to 56 points; without, one line of text.
#pragma once

#include "app/community/MsgCenter.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class MessageCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("MessageCell");
    static constexpr qreal kContentY = 33;
    static constexpr qreal kLineHeight = 21;
    static constexpr qreal kMaxContentHeight = 56;
    static constexpr qreal kPictureRowHeight = 121;

    MessageCell();

    // Shows `message`, its date told against `nowSeconds`.
    void fill(const MsgCenter &message, qint64 nowSeconds);
    // Hides the marker and shows nothing of a message.
    void clear();
    // The height of the row as last filled.
    qreal rowHeight() const;

    // Whether the message's picture is shown: an address whose path ends in jpg, jpeg or png, any case.
    static bool showsPicture(const QString &imageurl);
    // "HH:mm" for a time of the same day, "MM-dd" for another day of the same year, "yyyy" otherwise;
    // empty for no time.
    static QString dateText(const QString &creationtime, qint64 nowSeconds);

    pf::View *containerView() const { return m_containerView; }
    NetImageView *msgImageView() const { return m_msgImageView; }
    pf::View *readImageView() const { return m_readImageView; }
    pf::Label *titleLbl() const { return m_titleLbl; }
    pf::Label *dateLbl() const { return m_dateLbl; }
    pf::Label *contentLbl() const { return m_contentLbl; }

private:
    QPointer<pf::View> m_containerView;
    QPointer<NetImageView> m_msgImageView;
    QPointer<pf::View> m_readImageView;
    QPointer<pf::Label> m_titleLbl;
    QPointer<pf::Label> m_dateLbl;
    QPointer<pf::Label> m_contentLbl;
};
