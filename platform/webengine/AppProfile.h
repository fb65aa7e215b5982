// The profile the app's pages share: off the record, so that nothing of it is written to disk, and
// replaced when a resident leaves, so that the next resident's pages start without the last one's cookies,
// storage or HTTP cache. A profile replaced lives on, emptied, for the pages still open on it and goes
// with the last of them.
#pragma once

class QWebEngineProfile;

namespace pf {

class AppProfile {
public:
    // The profile for a page made now, made when there is none; the page holds it until `release`.
    static QWebEngineProfile *hold();
    // A page that held `profile` goes.
    static void release(QWebEngineProfile *profile);
    // Drops the cookies, the HTTP cache and the visited links of the profile in use, and gives pages
    // made from now on a new one (its storage goes with the old one). Nothing when no page was made yet.
    static void forgetResident();
    // Whether `profile` is the one pages made now get.
    static bool isCurrent(const QWebEngineProfile *profile);
};

} // namespace pf
