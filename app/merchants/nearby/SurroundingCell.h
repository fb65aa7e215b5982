// A merchant row of the nearby list (69 points): the card picture, the merchant's name, its introduction
// and its distance.
#pragma once

#include "app/merchants/nearby/SurroundingCard.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class SurroundingCell : public pf::TableViewCell {
    Q_OBJECT
public:
    explicit SurroundingCell(const QString &reuseIdentifier = QStringLiteral("SurroundingCell"));

    // A reused row of `tableView` (a new one with the selected-background view) showing `card`: its
    // picture over the placeholder when it names one, name, introduction and "%@m" distance.
    static SurroundingCell *dequeue(pf::TableView *tableView, const SurroundingCard &card);
    void showCard(const SurroundingCard &card);

    pf::Label *cardName() const { return m_cardName; }

private:
    QPointer<NetImageView> m_cardImg;
    QPointer<pf::Label> m_cardName;
    QPointer<pf::Label> m_cardContent;
    QPointer<pf::Label> m_cardDistance;
};
