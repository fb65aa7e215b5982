// The door-access help page: "help.html", copied from the app's resources into the documents folder the
// first time it is shown (a copy already there is kept), read as UTF-8 and shown with the copy's path as
// its base address. The screen that shows it (EntranceHelpController) lives beside the web engine and is
// opened by name.
#pragma once

#include <QString>
#include <QUrl>

class EntranceHelpPage {
public:
    static inline const QString kFileName = QStringLiteral("help.html");
    static inline const QString kScreen = QStringLiteral("EntranceHelpController");

    struct Page {
        QString html;
        QUrl baseUrl;
    };
    // The page to show; an empty page when the file cannot be copied or read.
    static Page loadHtmlFile();
};
