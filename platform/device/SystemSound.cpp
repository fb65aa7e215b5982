/*
 * Records each sound and vibration; an audible player beeps only when a QApplication, not a plain
 * core application, is running.
 */
#include "platform/device/SystemSound.h"

#include <QApplication>

namespace pf {

void SystemSound::play(const QString &name, const QString &type)
{
    // ("beep-beep", "caf") is recorded as "beep-beep.caf"; an empty type records the bare name.
    m_played << (type.isEmpty() ? name : name + QLatin1Char('.') + type);
    if (m_audible && qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

void SystemSound::vibrate()
{
    ++m_vibrations;
}

} // namespace pf
