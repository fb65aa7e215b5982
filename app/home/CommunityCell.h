// A table cell with an icon and a title; kept for layouts that list communities with a mark.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class CommunityCell : public pf::TableViewCell {
    Q_OBJECT
public:
    explicit CommunityCell(Style style = Style::Default, const QString &reuseIdentifier = {});

    pf::ImageView *icon() const { return m_icon; }
    pf::Label *title() const { return m_title; }

private:
    QPointer<pf::ImageView> m_icon;
    QPointer<pf::Label> m_title;
};
