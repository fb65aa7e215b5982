// The row of a successful offset order: lines of 13-point text, the activity name in orange last, and the
// orange notice on the right. A property-fee or past-due order shows four lines (110 points); a parking
// order seven (190 points: time, amount, period, garage type, plate, a two-line address, the activity).
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QPointer>

class EPropertyReduceECell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("cell");

    explicit EPropertyReduceECell(bool parking);

    bool parking() const { return m_parking; }
    // The lines top to bottom; the last is the activity name.
    void setLines(const QStringList &lines);
    pf::Label *noticeLabel() const { return m_noticeLabel; }
    QList<pf::Label *> lineLabels() const;

private:
    bool m_parking;
    QList<QPointer<pf::Label>> m_lines;
    QPointer<pf::Label> m_noticeLabel;
};
