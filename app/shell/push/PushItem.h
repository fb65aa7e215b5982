// One member card's unread counters "c1" to "c16", as the server counts them per kind of merchant event,
// each kept as a decimal number text.
#pragma once

#include <QJsonObject>
#include <QString>
#include <array>

namespace pf {
class ArchiveReader;
class ArchiveWriter;
} // namespace pf

class PushItem {
public:
    static constexpr int kCounterCount = 16;

    // No card and every counter "0".
    PushItem();
    // From one card's entry of a counter reply: each counter is its entry of the same name read as an
    // integer, "0" when missing. The card id stays empty.
    static PushItem initWithDic(const QJsonObject &dictionary);

    // "c1" … "c16"; the index of `kind` in 0…15, or -1 for any other text.
    static QString kindName(int index);
    static int kindIndex(const QString &kind);

    // The counter of `kind`; an empty text for a text that is not a kind.
    QString counter(const QString &kind) const;
    // Ignored for a text that is not a kind.
    void setCounter(const QString &kind, const QString &amount);
    // The counter read as an integer (a text that is not a number, or a number below zero, counts 0).
    int count(const QString &kind) const;

    QString cardid;

    // Archived under "cardid", "c1" … "c16", each as its text.
    void encodeWithCoder(pf::ArchiveWriter &coder) const;
    bool initWithCoder(const pf::ArchiveReader &coder);

    bool operator==(const PushItem &) const = default;

private:
    std::array<QString, kCounterCount> m_counters;
};
