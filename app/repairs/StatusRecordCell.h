// The 75-point row the complaint and repair order lists share: the status picture at the left, the
// order's text, its date line and its status text.
#pragma once

#include "app/repairs/RecordStatus.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QJsonObject>

namespace pf {
class ImageView;
class Label;
} // namespace pf

class StatusRecordCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 75;

    explicit StatusRecordCell(const QString &reuseIdentifier);

    pf::Label *lblContent() const { return m_lblContent; }
    pf::Label *lblDate() const { return m_lblDate; }
    pf::Label *lblStatus() const { return m_lblStatus; }
    pf::ImageView *imageIcon() const { return m_imageIcon; }

    // A row of type `Cell` from the table's reuse queue, or a new one, filled with `entry` (a reply
    // dictionary) when there is one.
    template <class Cell> static Cell *reused(pf::TableView *tableView, const QJsonObject *entry)
    {
        auto *cell = dynamic_cast<Cell *>(tableView->dequeueReusableCellWithIdentifier(Cell::kIdentifier));
        if (!cell)
            cell = new Cell;
        if (entry)
            cell->fillFrom(*entry);
        return cell;
    }

    // "yyyy-MM-dd HH:mm" of a seconds text in the device's time zone.
    static QString dateText(const QString &seconds);

protected:
    // `dateTitle` precedes the date, e.g. "投诉日期：".
    void fill(const QString &content, const QString &dateTitle, const QString &createTime,
              const RecordStatus &status);

private:
    pf::Label *m_lblContent = nullptr;
    pf::Label *m_lblDate = nullptr;
    pf::Label *m_lblStatus = nullptr;
    pf::ImageView *m_imageIcon = nullptr;
};
