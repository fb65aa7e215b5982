// A wheel of rows per component. Dragging turns a component and a tap on a row turns it there; where it
// comes to rest is the selected row, told to the delegate.
#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <vector>

namespace pf {

class PickerView;

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual int numberOfComponents(PickerView *) { return 1; }
    virtual int numberOfRows(PickerView *picker, int component) = 0;
    virtual QString titleForRow(PickerView *picker, int row, int component) = 0;
    virtual void didSelectRow(PickerView *, int row, int component)
    {
        Q_UNUSED(row);
        Q_UNUSED(component);
    }
    // 0 shares the width equally.
    virtual qreal widthForComponent(PickerView *, int component)
    {
        Q_UNUSED(component);
        return 0;
    }
};

class PickerView : public View {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 32;

    explicit PickerView(const QRectF &frame = {});

    PickerViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(PickerViewDelegate *delegate);

    int numberOfComponents() const { return int(m_components.size()); }
    int numberOfRowsInComponent(int component) const;
    void reloadAllComponents();
    void reloadComponent(int component);
    // Selects without telling the delegate; -1 when the component is empty.
    void selectRow(int row, int component, bool animated = false);
    int selectedRowInComponent(int component) const;
    // Where a component's column lies in the picker.
    QRectF rectForComponent(int component) const;

    Font font() const { return m_font; }
    void setFont(const Font &font);

    void touchesEnded(const QPointF &point) override;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    struct Component {
        int rows = 0;
        int selected = 0;
        qreal offset = 0; // points dragged, positive when rows move down
    };
    int componentAt(const QPointF &point) const;
    void settle(int component);
    void panned(class PanGestureRecognizer &pan);

    PickerViewDelegate *m_delegate = nullptr;
    std::vector<Component> m_components;
    Font m_font = Font::systemFont(21);
    int m_dragged = -1;
};

} // namespace pf
