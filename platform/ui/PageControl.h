// A row of dots, one per page, the current one highlighted. A tap right or left of the current dot
// moves one page and sends ValueChanged.
#pragma once

#include "platform/ui/Control.h"

namespace pf {

class PageControl : public Control {
    Q_OBJECT
public:
    explicit PageControl(const QRectF &frame = {});

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSingle; }
    void setHidesForSinglePage(bool hides);
    Color pageIndicatorTintColor() const { return m_tint; }
    void setPageIndicatorTintColor(const Color &color);
    Color currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(const Color &color);

    QSizeF sizeForNumberOfPages(int pages) const;
    void touchesEnded(const QPointF &point) override;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    void updateVisibility();
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSingle = false;
    Color m_tint = Color::white(1, 0.3f);
    Color m_currentTint = Color::whiteColor();
};

} // namespace pf
