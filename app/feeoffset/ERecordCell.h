// A row of the records list: the status image and four lines (order time, amount, period, activity).
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class ERecordCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ER");

    ERecordCell();

    pf::ImageView *statusImageView() const { return m_statusImageView; }
    pf::Label *timeLabel() const { return m_timeLabel; }
    pf::Label *moneyLabel() const { return m_moneyLabel; }
    pf::Label *canUseTimeLabel() const { return m_canUseTimeLabel; }
    pf::Label *activityTypeLabel() const { return m_activityTypeLabel; }

private:
    QPointer<pf::ImageView> m_statusImageView;
    QPointer<pf::Label> m_timeLabel;
    QPointer<pf::Label> m_moneyLabel;
    QPointer<pf::Label> m_canUseTimeLabel;
    QPointer<pf::Label> m_activityTypeLabel;
};
