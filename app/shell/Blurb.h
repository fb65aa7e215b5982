// A toast in the calling style make-text, gravity, duration, show. It always shows as the error HUD.
#pragma once

#include <QString>
#include <memory>

class Blurb {
public:
    static std::unique_ptr<Blurb> makeText(const QString &text);
    // The gravity is ignored.
    Blurb &setGravity(int gravity);
    Blurb &setDuration(int seconds);
    void show();

    QString message() const { return m_message; }
    void setMessage(const QString &message) { m_message = message; }
    int showDuration() const { return m_showDuration; }

private:
    QString m_message;
    int m_showDuration = 0;
};
