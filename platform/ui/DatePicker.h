// Picks a date, a time or both on picker wheels; a change by the user sends ValueChanged. Minutes move
// in steps of the minute interval; the date stays within the minimum and maximum when they are set.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/PickerView.h"

#include <QDateTime>

namespace pf {

class DatePicker : public Control, private PickerViewDelegate {
    Q_OBJECT
public:
    enum class Mode { Time, Date, DateAndTime };

    explicit DatePicker(const QRectF &frame = {});

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QDateTime date() const { return m_date; }
    // Sets the date without sending ValueChanged.
    void setDate(const QDateTime &date, bool animated = false);
    QDateTime minimumDate() const { return m_minimum; }
    void setMinimumDate(const QDateTime &date);
    QDateTime maximumDate() const { return m_maximum; }
    void setMaximumDate(const QDateTime &date);
    int minuteInterval() const { return m_interval; }
    // 1 to 30, dividing 60; other values are ignored.
    void setMinuteInterval(int minutes);

    PickerView *picker() const { return m_picker; }

protected:
    void frameChanged() override;

private:
    enum class Column { Year, Month, Day, DayOfYear, Hour, Minute };
    int numberOfComponents(PickerView *) override;
    int numberOfRows(PickerView *, int component) override;
    QString titleForRow(PickerView *, int row, int component) override;
    void didSelectRow(PickerView *, int row, int component) override;
    qreal widthForComponent(PickerView *, int component) override;

    std::vector<Column> columns() const;
    QDate firstDay() const;
    QDateTime clamped(QDateTime date) const;
    void showDate();

    PickerView *m_picker = nullptr;
    Mode m_mode = Mode::DateAndTime;
    QDateTime m_date;
    QDateTime m_minimum;
    QDateTime m_maximum;
    int m_interval = 1;
};

} // namespace pf
