// A text row of the profile: the title on the left, a right-aligned field and a purple line below.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <QPointer>

class TextCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("TextCell");

    TextCell();

    pf::Label *lblName() const { return m_lblName; }
    pf::TextField *txtContent() const { return m_txtContent; }
    pf::Label *lblLine() const { return m_lblLine; }

    void setSelected(bool, bool = false) override {}

private:
    QPointer<pf::Label> m_lblName;
    QPointer<pf::TextField> m_txtContent;
    QPointer<pf::Label> m_lblLine;
};
