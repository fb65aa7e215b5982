// A centred one-line row of the profile ("修改密码", "保 存").
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class LogoutCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("LogouCell");

    LogoutCell();

    pf::Label *logout() const { return m_logout; }

    void setSelected(bool, bool = false) override {}

protected:
    void layoutSubviews() override;

private:
    QPointer<pf::Label> m_logout;
};
