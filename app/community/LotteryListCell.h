// A row of the lottery list: the entry's image on the left, its title and its description beside it.
#pragma once

#include "app/community/TheLotteryListModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class LotteryListCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("lotteryListCell");
    static constexpr qreal kLabelX = 80;

    LotteryListCell();

    void fill(const TheLotteryListModel &entry);
    // Moves both labels to x 15 (the bottom row's place); `restoreCell` puts them back.
    void refreshCell();
    void restoreCell();

    pf::ImageView *titleImage() const { return m_titleImage; }
    pf::Label *titleLable() const { return m_titleLable; }
    pf::Label *detailLable() const { return m_detailLable; }

private:
    void moveLabelsTo(qreal x);

    QPointer<pf::ImageView> m_titleImage;
    QPointer<pf::Label> m_titleLable;
    QPointer<pf::Label> m_detailLable;
};
