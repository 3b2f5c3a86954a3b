#pragma once

#include <QLayout>
#include <QList>

#include <functional>

namespace wexa {

// Lays its items out in rows that wrap, in reading order (right to left in an
// Arabic window), each row aligned at the start, centre or end and its items
// centred across the row. With a cell width rule every item gets that width,
// which is how the equal-width grids are built.
class FlowLayout : public QLayout {
public:
    enum class RunAlignment { Start, Center, End };
    // Given the width of the layout, the width of every cell (0: natural widths).
    using CellWidthRule = std::function<double(int width)>;

    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 6, int runSpacing = 6);
    ~FlowLayout() override;

    void setSpacings(int spacing, int runSpacing);
    int runSpacing() const { return _runSpacing; }
    int itemSpacing() const { return _spacing; }
    void setRunAlignment(RunAlignment alignment);
    void setCellWidthRule(CellWidthRule rule);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> _items;
    int _spacing;
    int _runSpacing;
    RunAlignment _alignment = RunAlignment::Start;
    CellWidthRule _cellWidth;
};

}  // namespace wexa
