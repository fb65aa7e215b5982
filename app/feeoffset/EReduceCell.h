// The table row of one plan: title, description and the round choice mark; the chosen row also shows its
// detail band with the amount to pre-store and the amount paid back. The cell holds only views: the plan
// table writes the texts and images into it with `show`.
#pragma once

#include "app/feeoffset/EReduceModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <optional>

class EReduceCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ID");

    // What the plan screens do differently with the row.
    struct Look {
        SelectionStyle selection = SelectionStyle::Gray;
        // The separator's y on the chosen row and on the others; none draws no separator.
        std::optional<qreal> separatorChosen;
        std::optional<qreal> separatorOther;
        // The amounts drawn with an orange number and a grey final "元" in two sizes.
        bool attributedAmounts = false;
        // The number's font and size and the "元"'s size in attributed amounts.
        QString amountFont = QStringLiteral("HelveticaNeue");
        qreal amountSize = 25;
        qreal yuanSize = 16;
    };

    explicit EReduceCell(Style style = Style::Default, const QString &reuseIdentifier = kIdentifier);

    // Replaces the separator image by a new one at `y`, on the cell itself.
    void drawSeparator(qreal y);
    // Fills the row from `model` as the chosen row or another one.
    void show(const EReduceModel &model, bool chosen, const Look &look);

private:
    QPointer<pf::Label> m_titleLabel;
    QPointer<pf::Label> m_desLabel;
    QPointer<pf::ImageView> m_selecteImageView;
    QPointer<pf::View> m_bgView;
    QPointer<pf::Label> m_needPayLabel;
    QPointer<pf::Label> m_interestLabel;
    QPointer<pf::ImageView> m_lineImageView1;
};
