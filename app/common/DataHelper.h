// Bytes as lower-case hexadecimal, two digits per byte.
#pragma once

#include <QByteArray>
#include <QString>

class DataHelper {
public:
    static QString hexString(const QByteArray &data) { return QString::fromLatin1(data.toHex()); }
};
