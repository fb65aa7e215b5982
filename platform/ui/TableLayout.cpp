/*
 * Records, per section, its top, header and footer heights and a running sum of row tops, so every
 * position is computed once when a section is appended. appendSection starts each section where
 * the previous one ended, and setTableHeaderHeight shifts every stored top by the change in
 * height. The table footer only adds to the content height. Queries by index return 0 when out of
 * range, and queries by position binary-search the sections by their bottoms, then the row tops.
 * Calls are expected in the order clear, table header, sections in order, table footer.
 */
#include "platform/ui/TableLayout.h"

#include <algorithm>

namespace pf {

void TableLayout::clear()
{
    m_sections.clear();
    m_tableHeader = 0;
    m_tableFooter = 0;
}

void TableLayout::setTableHeaderHeight(qreal height)
{
    // The change in height moves everything below the header. For example, going from 10 to 30
    // adds 20 to each section top and each row top; header and footer heights stay as they are.
    const qreal shift = height - m_tableHeader;
    m_tableHeader = height;
    for (Section &section : m_sections) {
        section.top += shift;
        for (qreal &top : section.rowTops)
            top += shift;
    }
}

void TableLayout::appendSection(qreal headerHeight, const std::vector<qreal> &rowHeights, qreal footerHeight)
{
    Section section;
    // The new section starts at the previous section's footer bottom, or just below the table
    // header when it is the first.
    section.top = sectionsBottom();
    // Negative heights are clamped to 0, which keeps tops non-decreasing so the binary searches
    // below stay valid.
    section.header = std::max<qreal>(0, headerHeight);
    section.footer = std::max<qreal>(0, footerHeight);
    section.rowTops.reserve(rowHeights.size() + 1);
    qreal y = section.top + section.header;
    // The first entry is the bottom of the section header. For example, top 100, header 22 and
    // rows 44 and 44 give rowTops {122, 166, 210}, and the footer starts at 210.
    section.rowTops.push_back(y);
    for (qreal h : rowHeights) {
        y += std::max<qreal>(0, h);
        section.rowTops.push_back(y);
    }
    m_sections.push_back(std::move(section));
}

void TableLayout::setTableFooterHeight(qreal height)
{
    m_tableFooter = std::max<qreal>(0, height);
}

int TableLayout::rowCount(int section) const
{
    if (section < 0 || section >= sectionCount())
        return 0;
    // rowTops always holds one more entry than there are rows.
    return int(m_sections[section].rowTops.size()) - 1;
}

qreal TableLayout::sectionsBottom() const
{
    if (m_sections.empty())
        return m_tableHeader;
    const Section &last = m_sections.back();
    return last.rowTops.back() + last.footer;
}

qreal TableLayout::contentHeight() const
{
    return sectionsBottom() + m_tableFooter;
}

qreal TableLayout::rowTop(const IndexPath &path) const
{
    if (path.row < 0 || path.row >= rowCount(path.section))
        return 0;
    return m_sections[path.section].rowTops[path.row];
}

qreal TableLayout::rowHeight(const IndexPath &path) const
{
    if (path.row < 0 || path.row >= rowCount(path.section))
        return 0;
    const auto &tops = m_sections[path.section].rowTops;
    // A row's height is the gap between consecutive tops: with {122, 166, 210}, row 0 is 166 − 122
    // = 44.
    return tops[path.row + 1] - tops[path.row];
}

qreal TableLayout::sectionTop(int section) const
{
    return section >= 0 && section < sectionCount() ? m_sections[section].top : 0;
}

qreal TableLayout::sectionBottom(int section) const
{
    if (section < 0 || section >= sectionCount())
        return 0;
    return m_sections[section].rowTops.back() + m_sections[section].footer;
}

qreal TableLayout::headerHeight(int section) const
{
    return section >= 0 && section < sectionCount() ? m_sections[section].header : 0;
}

qreal TableLayout::footerTop(int section) const
{
    return section >= 0 && section < sectionCount() ? m_sections[section].rowTops.back() : 0;
}

qreal TableLayout::footerHeight(int section) const
{
    return section >= 0 && section < sectionCount() ? m_sections[section].footer : 0;
}

int TableLayout::firstSectionEndingAfter(qreal y) const
{
    // Sections are ordered by bottom because they are appended in order with non-negative heights.
    // A section ending exactly at y counts as before it, and the result is sectionCount when y is
    // at or below every bottom.
    const auto it = std::partition_point(m_sections.begin(), m_sections.end(),
                                         [y](const Section &s) { return s.rowTops.back() + s.footer <= y; });
    return int(it - m_sections.begin());
}

std::vector<IndexPath> TableLayout::rowsBetween(qreal top, qreal bottom) const
{
    std::vector<IndexPath> rows;
    for (int s = firstSectionEndingAfter(top); s < sectionCount() && m_sections[s].top < bottom; ++s) {
        const auto &tops = m_sections[s].rowTops;
        // First row whose bottom lies below `top`.
        int r = int(std::upper_bound(tops.begin() + 1, tops.end(), top) - tops.begin()) - 1;
        for (; r + 1 < int(tops.size()) && tops[r] < bottom; ++r) {
            // Rows of zero height are skipped, since they overlap nothing.
            if (tops[r + 1] > tops[r])
                rows.push_back({s, r});
        }
    }
    return rows;
}

std::vector<int> TableLayout::sectionsBetween(qreal top, qreal bottom) const
{
    std::vector<int> sections;
    for (int s = firstSectionEndingAfter(top); s < sectionCount() && m_sections[s].top < bottom; ++s)
        sections.push_back(s);
    return sections;
}

IndexPath TableLayout::rowAt(qreal y) const
{
    const int s = firstSectionEndingAfter(y);
    if (s >= sectionCount())
        return {};
    const auto &tops = m_sections[s].rowTops;
    // Points in the section header (before front) or the footer (at or after back) are not on a
    // row.
    if (y < tops.front() || y >= tops.back())
        return {};
    // A point on a boundary belongs to the lower row: y = 166 finds 210 at index 2, so r = 1.
    const int r = int(std::upper_bound(tops.begin(), tops.end(), y) - tops.begin()) - 1;
    return {s, r};
}

} // namespace pf
