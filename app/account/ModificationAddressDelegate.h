// What the address form with modes tells its opener. Every operation is optional: the default answers
// false, which tells the form the opener does not take the call.
#pragma once

#include <QStringList>

class ModificationAddressDelegate {
public:
    virtual ~ModificationAddressDelegate() = default;
    // After a save on the server.
    virtual bool modificationFinish() { return false; }
    // The picked address: province, city, district, community, building and room names, and their ids in
    // the same order ("" for an id never set).
    virtual bool addAddressFinshSelectedArrayName(const QStringList &names, const QStringList &ids)
    {
        Q_UNUSED(names);
        Q_UNUSED(ids);
        return false;
    }
};
