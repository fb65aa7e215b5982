// One step of an order's progress timeline: the day and time at the left, the state icon, the step's name
// on the upper card (grey in the first row) and its note on the lower card, which grows with the note
// (the closing card in the last row).
#pragma once

#include "app/repairs/FlowModel.h"
#include "platform/ui/TableViewCell.h"

namespace pf {
class ImageView;
class Label;
} // namespace pf

class FlowCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("FlowCell");
    static constexpr qreal kNoteWidth = 215;

    FlowCell();

    // The note's height in the 12-point system font within the note's width; the row is 80 points for a
    // note under 20 points high, else the note's height + 60.
    static qreal noteHeight(const QString &note);
    static qreal rowHeight(const QString &note);
    // "M月d日" and "HH:mm" of a seconds text in the device's time zone.
    static QString dayPutOut(const QString &seconds);
    static QString timesPutOut(const QString &seconds);

    bool isFirst = false;
    bool isLast = false;
    void setFlowModel(const FlowModel &model);
    const FlowModel &flowModel() const { return m_model; }
    // The icon of a step's state code.
    static QString iconName(const QString &state);

    pf::ImageView *imageIcon() const { return m_imageIcon; }
    pf::Label *lblName() const { return m_lblName; }
    pf::ImageView *imageHeadBg() const { return m_imageHeadBg; }
    pf::ImageView *imageBottonBg() const { return m_imageBottonBg; }
    pf::Label *lblTime() const { return m_lblTime; }
    pf::Label *lblDay() const { return m_lblDay; }
    pf::Label *lblNotice() const { return m_lblNotice; }

private:
    FlowModel m_model;
    pf::ImageView *m_imageIcon = nullptr;
    pf::Label *m_lblName = nullptr;
    pf::ImageView *m_imageHeadBg = nullptr;
    pf::ImageView *m_imageBottonBg = nullptr;
    pf::Label *m_lblTime = nullptr;
    pf::Label *m_lblDay = nullptr;
    pf::Label *m_lblNotice = nullptr;
};
