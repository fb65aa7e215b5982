// A row of a member card's message list: the kind's icon and name, the message, its date and the join
// button of an activity; the list fills them.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class CardMsgCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("CardMsgCell");
    static constexpr qreal kRowHeight = 60;

    CardMsgCell();

    pf::ImageView *IVKind() const { return m_IVKind; }
    pf::Label *lblKind() const { return m_lblKind; }
    pf::Label *lblContent() const { return m_lblContent; }
    pf::Label *lblDate() const { return m_lblDate; }
    pf::Button *btnIsJoin() const { return m_btnIsJoin; }

private:
    QPointer<pf::ImageView> m_IVKind;
    QPointer<pf::Label> m_lblKind;
    QPointer<pf::Label> m_lblContent;
    QPointer<pf::Label> m_lblDate;
    QPointer<pf::Button> m_btnIsJoin;
};
