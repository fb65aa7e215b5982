// One lottery entry of the lottery list: its title, a line of description, the row's image and the
// address of its page.
#pragma once

#include <QMetaType>
#include <QString>

struct TheLotteryListModel {
    QString tilte;
    QString detail;
    QString imageName;
    QString lotteryUrl;
};

Q_DECLARE_METATYPE(QList<TheLotteryListModel>)
