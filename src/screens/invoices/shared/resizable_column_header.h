#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace wexa {

class ColumnResizeGrip;

// The item column's header of the invoice tables: the label, and at the
// column's left end, whatever the reading direction, a grip whose drag asks
// for a new width within the bounds and whose double click asks for the
// default one. The header keeps no width of its own choosing: its owner
// stores the width asked for and gives it back through setColumnWidth.
class ResizableColumnHeader : public QWidget {
public:
    ResizableColumnHeader(const QString& label, double width, double minimum, double maximum,
                          std::function<void(double)> onResize, std::function<void()> onReset,
                          QWidget* parent = nullptr);

    void setColumnWidth(double width);

private:
    void drag(int dx);
    void showLabel();

    QString _text;
    double _width;
    double _minimum;
    double _maximum;
    std::function<void(double)> _onResize;
    std::function<void()> _onReset;
    QLabel* _label;
    ColumnResizeGrip* _grip;
};

// The item column's header of a page whose logic keeps the column's width
// (itemColumnWidth, setItemColumnWidth, resetItemColumnWidth); `shown` gives
// the stored width back to the page after each change.
template <class Logic>
ResizableColumnHeader* itemColumnHeader(const QString& label, Logic* logic, double minimum,
                                        double maximum, std::function<void()> shown) {
    return new ResizableColumnHeader(
        label, logic->itemColumnWidth(), minimum, maximum,
        [logic, shown](double width) {
            logic->setItemColumnWidth(width);
            shown();
        },
        [logic, shown] {
            logic->resetItemColumnWidth();
            shown();
        });
}

}  // namespace wexa
