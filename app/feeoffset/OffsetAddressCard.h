// The card of the chosen offset address at the top of a plan screen's scroll view: a heading, the
// community, the building and room, the region, the "地址列表" link and, under the card, the button that
// adds another offset address. The texts that differ between plan screens are given.
#pragma once

#include "platform/ui/Label.h"

#include <QObject>
#include <QPointer>
#include <functional>

class OffsetAddressCard : public QObject {
    Q_OBJECT
public:
    struct Texts {
        QString heading;
        QString addButton;
    };

    OffsetAddressCard(QObject *owner, Texts texts, std::function<void()> changeAddress,
                      std::function<void()> addAddress);

    // Builds the card and the add button in `scrollView`.
    void build(pf::View *scrollView);
    void setAddress(const QString &communityName, const QString &bulidName, const QString &roomName,
                    const QString &regionName);

private:
    Texts m_texts;
    std::function<void()> m_changeAddress;
    std::function<void()> m_addAddress;
    QPointer<pf::View> m_headImageView;
    QPointer<pf::Label> m_estateLabel;
    QPointer<pf::Label> m_roomIdLabel;
    QPointer<pf::Label> m_addLabel;
};
