// The header of a section of the card detail table: a title and, for the merchant's section, a button
// that opens the merchant's web site.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

class PartSection : public pf::View {
    Q_OBJECT
public:
    explicit PartSection(const QRectF &frame);

    pf::View *topView() const { return m_topView; }
    pf::Label *lblName() const { return m_lblName; }
    pf::Button *btnWeb() const { return m_btnWeb; }

private:
    QPointer<pf::View> m_topView;
    QPointer<pf::Label> m_lblName;
    QPointer<pf::Button> m_btnWeb;
};
