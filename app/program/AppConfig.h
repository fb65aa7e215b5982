// What the app program is told at start: the API server, the signing key pair it starts with, the
// screen and system version to act as, where to save screenshots, and further settings. Values come from
// a JSON configuration file and then from the command line, which wins.
//
// The file (--config FILE, else $XDG_CONFIG_HOME/halvio/halvio.json when it exists) holds an object:
//   {"server": "http://127.0.0.1:8931", "apiKey": "100001", "apiSecret": "…", "systemVersion": "7.0",
//    "screenHeight": 568, "windowScale": 1.5, "screenshots": "DIR", "pushFolder": "DIR", "contacts":
//    "FILE.vcf", "pickerImage": "FILE", "cameraFolder": "DIR", "settings": {"HALVIO_WEATHER_BASE_URL": "…",
//    …}}
// "settings" are stored in the app's settings store as they are, for the deployment values the app reads
// from there (service addresses, trusted hosts, partner keys). The signing secret may also come from the
// environment variable HALVIO_API_SECRET, which the command line's --secret overrides; --secret is seen
// by other users in the process list, the file and the environment are not.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

struct AppConfig {
    QString server;
    QString apiKey;
    QString apiSecret;
    QString systemVersion = QStringLiteral("7.0");
    int screenHeight = 568;
    // Pixels per point of the desktop window; 0 fits the window to the screen (2 when it fits).
    double windowScale = 0;
    // Render the first screens into this folder instead of opening a window.
    QString screenshotsDir;
    // Push payloads (JSON files) dropped into this folder are delivered to the running app.
    QString pushFolder;
    // The address book's contacts (a vCard file; access is granted) and the picture the image picker
    // answers with.
    QString contactsFile;
    QString pickerImage;
    // The pictures of this folder, by name, are what the camera stand-in can be pointed at: each scanner
    // that opens sees nothing until the resident picks one (the demo's camera).
    QString cameraFolder;
    QJsonObject settings;

    // Reads the file and the arguments (argv without the program name handled by the parser). On a bad
    // value answers false with `error` saying which.
    static bool parse(const QStringList &arguments, AppConfig *config, QString *error);
    // Merges one configuration object into `config`; false with `error` on a value of the wrong kind.
    static bool merge(const QJsonObject &object, AppConfig *config, QString *error);
    // Stores `settings` and the screen and version choices.
    void apply() const;
};
