// The header of a section of the More grid: a grey band with the section's title on white below it.
#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/Label.h"

#include <QPointer>

class SuppleView : public pf::CollectionReusableView {
    Q_OBJECT
public:
    explicit SuppleView(const QRectF &frame = {});

    pf::Label *titleLabel() const { return m_titleLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<pf::Label> m_titleLabel;
};
