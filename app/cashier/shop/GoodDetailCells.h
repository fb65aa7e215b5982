// The four rows of the goods detail: the picture with the name (`GoodCell`), the prices with the brief
// (`GoodCellOne`), the description (`GoodCellTow`) and the merchant's address and phone (`GoodDetailThr`).
// Each row grows with its text as `setCellHight` sizes it.
#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>

namespace pf {
class Button;
class Label;
class View;
} // namespace pf
class NetImageView;

class GoodCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("GoodCell");
    GoodCell();
    // The picture and the name are set directly; a text has nothing to fill.
    void setCellWithText(const QString &) {}
    NetImageView *goodView = nullptr;
    pf::Label *name = nullptr;
};

class GoodCellOne : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("GoodCellOne");
    GoodCellOne();
    pf::Label *priceLabel = nullptr;
    pf::Label *priceMLabel = nullptr;
    pf::View *centerLine = nullptr;
    pf::Label *descriptionLabel = nullptr;
};

class GoodCellTow : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("GoodCellTow");
    GoodCellTow();
    pf::Label *descriptionLabel = nullptr;
};

class GoodDetailThr : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("GoodDetailThr");
    GoodDetailThr();
    // The phone row's action.
    void cellClick();
    std::function<void(const QString &phone)> onCall;

    pf::Label *addressLabel = nullptr;
    pf::Label *phoneLabel = nullptr;
    pf::View *centerLine = nullptr;
    pf::Button *cellBnt = nullptr;
    pf::View *footLine = nullptr;
    pf::Label *phoneMlabel = nullptr;
};

namespace GoodDetailSizing {
// Sizes `label` and its cell for its text by kind ("0", "one", "tow", "three").
void setCellHight(pf::Label *label, pf::TableViewCell *cell, const QString &cellID);
} // namespace GoodDetailSizing
