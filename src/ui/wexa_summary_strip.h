#pragma once

#include "ui/surface_box.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class QBoxLayout;
class QLabel;

namespace wexa {

class PyActionWrap;

struct WexaSummaryItem {
    QString label;
    QString value;
    std::optional<QColor> color;
};

// A strip of label: value totals with an optional emphasised item and actions.
class WexaSummaryStrip : public SurfaceBox {
    Q_OBJECT
public:
    explicit WexaSummaryStrip(const QList<WexaSummaryItem>& items,
                              const QList<QWidget*>& actions = {},
                              std::optional<int> highlightIndex = std::nullopt,
                              QWidget* parent = nullptr);
    void setItems(const QList<WexaSummaryItem>& items);
    // Each item keeps the width of its value written with at least this many
    // digits before the point, so that the strip keeps its rows (and what
    // stands above it its place) as the values grow; 0: as wide as shown.
    void setValueRoom(int integerDigits);
    // The rich text of one item as drawn.
    QString itemText(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildItems();
    void relayout();

    QList<WexaSummaryItem> _items;
    std::optional<int> _highlight;
    int _valueRoom = 0;
    QList<QLabel*> _labels;
    PyActionWrap* _itemWrap;
    PyActionWrap* _actions = nullptr;
    QBoxLayout* _layout;
};

}  // namespace wexa
