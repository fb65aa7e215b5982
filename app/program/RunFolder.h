// The data folder of a run that starts as a first run (the screenshot tour): settings, credentials and
// cache of that run only, under the system's temporary folder as "halvio-run-<process id>-XXXXXX". It is
// removed when the run ends; what a killed run left (its process gone) is removed at the next start.
#pragma once

#include <QString>
#include <QTemporaryDir>

class RunFolder {
public:
    RunFolder();

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }

    // Removes the folders of runs whose process no longer exists; answers how many went.
    static int removeLeftovers();

private:
    QTemporaryDir m_folder;
};
