// One offset address of the list, from an entry of `addressList`.
#pragma once

#include <QJsonObject>
#include <QString>

class EChangeCommunityModel {
public:
    QString ID;
    QString customerID;
    QString skyvaneID;
    QString roomID;
    QString bulidID;
    QString communityID;
    QString roomName;
    QString bulidName;
    QString customer;
    QString communityName;
    QString regionName;
    QString addressID;

    static EChangeCommunityModel fromReply(const QJsonObject &entry);
};
