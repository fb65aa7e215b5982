// The rows of a card's detail table, each named after its layout: `Cell1` a branch (name, phone on its
// call background, address, map button), `Cell2` the merchant's logo, name and number, `Cell3` a card
// value (balance, points, discount) with its arrow and unread badge, `Cell4` the merchant's phone or
// address with a map button. `Cell5` (the introduction) has its own file. Each cell's identifier is its
// class name; none shows a selection.
#pragma once

#include "app/merchants/BadgeLabel.h"
#include "app/views/NetImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class Cell1 : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("Cell1");
    Cell1();
    pf::Label *lblName() const { return m_lblName; }
    pf::ImageView *imgCall() const { return m_imgCall; }
    pf::Label *lblTel() const { return m_lblTel; }
    pf::Label *lblAddress() const { return m_lblAddress; }
    pf::Button *btnMap() const { return m_btnMap; }

private:
    QPointer<pf::Label> m_lblName;
    QPointer<pf::ImageView> m_imgCall;
    QPointer<pf::Label> m_lblTel;
    QPointer<pf::Label> m_lblAddress;
    QPointer<pf::Button> m_btnMap;
};

class Cell2 : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("Cell2");
    Cell2();
    pf::ImageView *imgIntroBG() const { return m_imgIntroBG; }
    NetImageView *imgIntro() const { return m_imgIntro; }
    pf::Label *lblShopName() const { return m_lblShopName; }
    pf::Label *lblShopNo() const { return m_lblShopNo; }

private:
    QPointer<pf::ImageView> m_imgIntroBG;
    QPointer<NetImageView> m_imgIntro;
    QPointer<pf::Label> m_lblShopName;
    QPointer<pf::Label> m_lblShopNo;
};

class Cell3 : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("Cell3");
    Cell3();
    pf::Label *lblName() const { return m_lblName; }
    pf::Label *lblContent() const { return m_lblContent; }
    pf::ImageView *imgArrow() const { return m_imgArrow; }
    BadgeLabel *lblBadge() const { return m_lblBadge; }

private:
    QPointer<pf::Label> m_lblName;
    QPointer<pf::Label> m_lblContent;
    QPointer<pf::ImageView> m_imgArrow;
    QPointer<BadgeLabel> m_lblBadge;
};

class Cell4 : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("Cell4");
    Cell4();
    pf::Label *lblName() const { return m_lblName; }
    pf::Label *lblContent() const { return m_lblContent; }
    pf::Button *btnMap() const { return m_btnMap; }
    pf::ImageView *imgCall() const { return m_imgCall; }

private:
    QPointer<pf::Label> m_lblName;
    QPointer<pf::Label> m_lblContent;
    QPointer<pf::Button> m_btnMap;
    QPointer<pf::ImageView> m_imgCall;
};
