// The avatar row of the profile: the title on the left, the avatar on the right, a purple line below.
#pragma once

#include "app/views/NetImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class IconCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("IconCell");

    IconCell();

    pf::Label *lblName() const { return m_lblName; }
    NetImageView *icon() const { return m_icon; }
    pf::Label *lblLine() const { return m_lblLine; }

    void setSelected(bool, bool = false) override {}

private:
    QPointer<pf::Label> m_lblName;
    QPointer<NetImageView> m_icon;
    QPointer<pf::Label> m_lblLine;
};
