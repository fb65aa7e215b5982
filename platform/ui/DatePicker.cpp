/*
 * Serves as the delegate of an embedded PickerView. The columns shown depend on the mode, each
 * column's rows are derived from m_date, and showDate selects the rows matching m_date. Choosing a
 * row rebuilds m_date, clamps it to the optional minimum and maximum, and reloads every component,
 * because row counts depend on the date. ValueChanged is sent when the date actually changed.
 * Every setter goes through clamped and showDate, so the wheels always show the stored date.
 */
#include "platform/ui/DatePicker.h"

#include "platform/foundation/Scheduler.h"

#include <QTimeZone>

namespace pf {

namespace {
// The year column covers 1900 through 2100, 201 rows.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
// In date-and-time mode, the day column reaches this many days either side of the current date,
// cut back to the minimum and maximum.
constexpr int kDaysAround = 365;
} // namespace

DatePicker::DatePicker(const QRectF &frame) : Control(frame.isNull() ? QRectF(0, 0, 320, 216) : frame)
{
    m_picker = new PickerView(bounds());
    addSubview(m_picker);
    m_date = QDateTime::fromSecsSinceEpoch(qint64(Scheduler::shared().now()));
    // Seconds and milliseconds are dropped, keeping only the hour and minute.
    m_date.setTime(QTime(m_date.time().hour(), m_date.time().minute()));
    m_picker->setDelegate(this);
    showDate();
}

void DatePicker::frameChanged()
{
    m_picker->setFrame(bounds());
}

void DatePicker::setMode(Mode mode)
{
    m_mode = mode;
    m_picker->reloadAllComponents();
    showDate();
}

void DatePicker::setDate(const QDateTime &date, bool)
{
    // An invalid date is ignored and the current one kept. A minute off the interval is not
    // snapped: showDate floors it, so 10:37 with a 15-minute interval selects the row for 30.
    if (!date.isValid())
        return;
    m_date = clamped(date);
    m_picker->reloadAllComponents();
    showDate();
}

void DatePicker::setMinimumDate(const QDateTime &date)
{
    m_minimum = date;
    // Re-applying the current date clamps it to the new bound.
    setDate(m_date);
}

void DatePicker::setMaximumDate(const QDateTime &date)
{
    m_maximum = date;
    setDate(m_date);
}

void DatePicker::setMinuteInterval(int minutes)
{
    // Only intervals from 1 to 30 that divide 60 are taken, so every hour has the same rows: 1, 2,
    // 3, 4, 5, 6, 10, 12, 15, 20 or 30.
    if (minutes < 1 || minutes > 30 || 60 % minutes != 0)
        return;
    m_interval = minutes;
    m_picker->reloadAllComponents();
    showDate();
}

QDateTime DatePicker::clamped(QDateTime date) const
{
    if (m_minimum.isValid() && date < m_minimum)
        date = m_minimum;
    if (m_maximum.isValid() && date > m_maximum)
        date = m_maximum;
    return date;
}

std::vector<DatePicker::Column> DatePicker::columns() const
{
    switch (m_mode) {
    case Mode::Time:
        return {Column::Hour, Column::Minute};
    case Mode::Date:
        return {Column::Year, Column::Month, Column::Day};
    case Mode::DateAndTime:
        return {Column::DayOfYear, Column::Hour, Column::Minute};
    }
    return {};
}

QDate DatePicker::firstDay() const
{
    // Because the first day depends on m_date, day-of-year row numbers shift whenever the date
    // changes, which is why every change reloads and reselects.
    QDate first = m_date.date().addDays(-kDaysAround);
    if (m_minimum.isValid() && m_minimum.date() > first)
        first = m_minimum.date();
    return first;
}

int DatePicker::numberOfComponents(PickerView *)
{
    return int(columns().size());
}

int DatePicker::numberOfRows(PickerView *, int component)
{
    switch (columns().at(component)) {
    case Column::Year:
        return kLastYear - kFirstYear + 1;
    case Column::Month:
        return 12;
    case Column::Day:
        // Follows the current month, so changing the year or month changes this row count.
        return m_date.date().daysInMonth();
    case Column::DayOfYear: {
        QDate last = m_date.date().addDays(kDaysAround);
        if (m_maximum.isValid() && m_maximum.date() < last)
            last = m_maximum.date();
        // With no bounds this is 365 + 365 + 1 = 731 rows.
        return int(firstDay().daysTo(last)) + 1;
    }
    case Column::Hour:
        return 24;
    case Column::Minute:
        return 60 / m_interval;
    }
    return 0;
}

QString DatePicker::titleForRow(PickerView *, int row, int component)
{
    switch (columns().at(component)) {
    case Column::Year:
        return QString::number(kFirstYear + row) + u'年';
    case Column::Month:
        return QString::number(row + 1) + u'月';
    case Column::Day:
        return QString::number(row + 1) + u'日';
    case Column::DayOfYear:
        // The weekday name comes from the default QLocale.
        return QLocale().toString(firstDay().addDays(row), QStringLiteral("M月d日 ddd"));
    case Column::Hour:
        return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
    case Column::Minute:
        return QStringLiteral("%1").arg(row * m_interval, 2, 10, QLatin1Char('0'));
    }
    return {};
}

void DatePicker::didSelectRow(PickerView *, int row, int component)
{
    QDate day = m_date.date();
    QTime time = m_date.time();
    switch (columns().at(component)) {
    case Column::Year:
        day = QDate(kFirstYear + row, day.month(), 1);
        // The day of the month is kept but capped at the new month's length: 31 January moved to
        // February of a non-leap year gives 28 February.
        day = day.addDays(std::min(m_date.date().day(), day.daysInMonth()) - 1);
        break;
    case Column::Month:
        day = QDate(day.year(), row + 1, 1);
        day = day.addDays(std::min(m_date.date().day(), day.daysInMonth()) - 1);
        break;
    case Column::Day:
        // Row counts come from the current month's length, so row + 1 is a valid day.
        day = QDate(day.year(), day.month(), row + 1);
        break;
    case Column::DayOfYear:
        day = firstDay().addDays(row);
        break;
    case Column::Hour:
        time = QTime(row, time.minute());
        break;
    case Column::Minute:
        time = QTime(time.hour(), row * m_interval);
        break;
    }
    const QDateTime before = m_date;
    // Keeps the time zone. Clamping can move the date away from the chosen row, and showDate then
    // reselects to match.
    m_date = clamped(QDateTime(day, time, m_date.timeZone()));
    m_picker->reloadAllComponents();
    showDate();
    // Comparing with the earlier value means a row that clamps back to the same date sends
    // nothing.
    if (m_date != before)
        sendActions(ValueChanged);
}

qreal DatePicker::widthForComponent(PickerView *, int component)
{
    // Only the day-of-year column gets a width, half the picker's; every other column returns 0.
    return columns().at(component) == Column::DayOfYear ? bounds().width() * 0.5 : 0;
}

void DatePicker::showDate()
{
    const std::vector<Column> cols = columns();
    for (int i = 0; i < int(cols.size()); ++i) {
        int row = 0;
        switch (cols[i]) {
        case Column::Year:
            row = m_date.date().year() - kFirstYear;
            break;
        case Column::Month:
            row = m_date.date().month() - 1;
            break;
        case Column::Day:
            row = m_date.date().day() - 1;
            break;
        case Column::DayOfYear:
            // With no minimum, firstDay is 365 days back, so the current day sits on row 365.
            row = int(firstDay().daysTo(m_date.date()));
            break;
        case Column::Hour:
            row = m_date.time().hour();
            break;
        case Column::Minute:
            // Integer division floors a minute to its interval row.
            row = m_date.time().minute() / m_interval;
            break;
        }
        m_picker->selectRow(row, i);
    }
}

} // namespace pf
