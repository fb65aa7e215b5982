// The panel of one meter card, as the electricity home and the card management list draw it: a
// background image with the meter icon and three lines (the card number, the holder, the address). The
// home's panel is taller and adds the three actions (buy, records, management), each of which answers
// the card its cell shows at the moment of the tap.
#pragma once

#include "platform/ui/TableViewCell.h"

#include <QJsonObject>
#include <functional>

namespace pf {
class ImageView;
class Label;
class Button;
} // namespace pf

class PowerCardCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("PayMentListCell");
    enum class Kind { Home, Manage };
    enum class Action { Buy, Records, Manage };

    explicit PowerCardCell(Kind kind);

    // Shows the card `row` (a "powerAddress" row); `background` names the panel's image.
    void setCard(const QJsonObject &row, const QString &background);
    const QJsonObject &card() const { return m_card; }

    // The home's actions, with the card shown.
    std::function<void(Action action, const QJsonObject &card)> actionTapped;

    pf::ImageView *panel() const { return m_panel; }
    pf::Button *actionButton(Action action) const;

private:
    void addActions();

    Kind m_kind;
    QJsonObject m_card;
    pf::ImageView *m_panel = nullptr;
    pf::Label *m_lines[3] = {nullptr, nullptr, nullptr};
    pf::Button *m_actions[3] = {nullptr, nullptr, nullptr};
};
