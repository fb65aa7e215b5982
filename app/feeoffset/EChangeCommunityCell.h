// A row of the offset address list: community, room and (grey) region, each on a 30-point line.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class EChangeCommunityCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("EChange");

    EChangeCommunityCell();

    pf::Label *communityLabel() const { return m_communityLabel; }
    pf::Label *roomLabel() const { return m_roomLabel; }
    pf::Label *regionLabel() const { return m_regionLabel; }

private:
    QPointer<pf::Label> m_communityLabel;
    QPointer<pf::Label> m_roomLabel;
    QPointer<pf::Label> m_regionLabel;
};
