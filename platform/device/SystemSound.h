// Short system sounds (the scan beep) and vibration. Each request is recorded; an audible player rings
// the terminal bell, a silent one (the default in tests) plays nothing.
#pragma once

#include <QStringList>

namespace pf {

class SystemSound {
public:
    explicit SystemSound(bool audible = false) : m_audible(audible) {}

    // A bundled sound by resource name and type, e.g. ("beep-beep", "caf").
    void play(const QString &name, const QString &type = {});
    void vibrate();

    QStringList played() const { return m_played; }
    int vibrations() const { return m_vibrations; }
    void setAudible(bool audible) { m_audible = audible; }

private:
    bool m_audible;
    QStringList m_played;
    int m_vibrations = 0;
};

} // namespace pf
