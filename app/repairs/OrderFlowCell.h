// One step of the progress panel: the step's name over its background, with the day ("M月d日") and the
// time ("HH:mm") of the step in the device's time zone, or neither when the step has not happened.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

class OrderFlowCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("OrderFlowCell");

    OrderFlowCell();

    void setStrTime(const QString &time) { strTime = time; }
    void setStrImageName(const QString &name) { strImageName = name; }
    // Fills the row; call it after the time and the image name are set.
    void setStrName(const QString &name);

    pf::Label *lblName() const { return m_lblName; }
    pf::ImageView *imageBg() const { return m_imageBg; }
    pf::Label *lblTime() const { return m_lblTime; }
    pf::Label *lblDay() const { return m_lblDay; }

    QString strTime;
    QString strImageName;
    QString strName;

private:
    pf::Label *m_lblName = nullptr;
    pf::ImageView *m_imageBg = nullptr;
    pf::Label *m_lblTime = nullptr;
    pf::Label *m_lblDay = nullptr;
};
