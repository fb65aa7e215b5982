// A row of the personal centre: an icon, the row's title, a grey subtitle on the right and, on the
// push-sound row only, a switch in place of the subtitle.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class SettingCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("SettingCell");

    explicit SettingCell(const QString &reuseIdentifier = kIdentifier);

    pf::ImageView *icon() const { return m_icon; }
    pf::Label *name() const { return m_name; }
    pf::Label *subTitle() const { return m_subTitle; }
    pf::Switch *isopen() const { return m_isopen; }

    // Stores the switch's state as the logged-in user's push-sound choice.
    void changeOpen();

private:
    QPointer<pf::ImageView> m_icon;
    QPointer<pf::Label> m_name;
    QPointer<pf::Label> m_subTitle;
    QPointer<pf::Switch> m_isopen;
};
