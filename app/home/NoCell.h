// The empty-state row of the home screen's member-card section: one picture, centred without scaling.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class NoCell : public pf::TableViewCell {
    Q_OBJECT
public:
    explicit NoCell(Style style = Style::Default, const QString &reuseIdentifier = {});

protected:
    void layoutSubviews() override;

private:
    void setup();

    QPointer<pf::ImageView> m_noDataImageView;
};
