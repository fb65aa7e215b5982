// A row of the coupon detail: one of the resident's codes of the coupon, its validity and its state (a
// use button, grey and untappable before the code's first day, or the used or overdue mark).
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QJsonObject>
#include <QPointer>

class CouponSnCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("CouponSnCell");
    static constexpr qreal kRowHeight = 82;
    static constexpr int kUseTagBase = 666;

    enum class State { Used, NotYetValid, Expired, Usable };
    // A code's state on `today` ("yyyy-MM-dd"), comparing the dates as text: used whenever its `status`
    // is not 0; before `start_date` not yet valid; after `end_date` expired; otherwise usable.
    static State stateOn(const QJsonObject &code, const QString &today);

    CouponSnCell();

    // Enables the use button, or disables it with the grey look of a button that cannot be tapped (a
    // button's own background colour does not change with its state).
    void setUseEnabled(bool enabled);
    static pf::Color useColor(bool enabled);

    pf::Label *snLbl() const { return m_snLbl; }
    pf::Label *dateLbl() const { return m_dateLbl; }
    pf::Button *useBtn() const { return m_useBtn; }
    pf::ImageView *snStateImg() const { return m_snStateImg; }
    pf::ImageView *lineImg() const { return m_lineImg; }

private:
    QPointer<pf::Label> m_snLbl;
    QPointer<pf::Label> m_dateLbl;
    QPointer<pf::Button> m_useBtn;
    QPointer<pf::ImageView> m_snStateImg;
    QPointer<pf::ImageView> m_lineImg;
};
