// The UnionPay bank-card plug-in as the app calls it: an entry that takes a mode, the order XML and a
// delegate and gives the plug-in's first screen for the caller to push. The plug-in answers later,
// through the delegate, with a result text that carries a "respCode" element ("0000" is paid).
#pragma once

#include <QString>
#include <optional>

namespace pf {

class ViewController;

class UnionPayPluginDelegate {
public:
    virtual ~UnionPayPluginDelegate() = default;
    virtual void returnWithResult(const QString &result) = 0;
};

class UnionPayPlugin {
public:
    virtual ~UnionPayPlugin() = default;
    // The plug-in's screen (owned by whoever pushes it); `orderXml` is none when the reply had no order.
    virtual ViewController *startPay(int mode, const std::optional<QString> &orderXml,
                                     UnionPayPluginDelegate *delegate) = 0;
};

} // namespace pf
