#pragma once

#include "ui/flow_layout.h"

#include <QWidget>

namespace wexa {

// A wrap of buttons; on a phone a spacing of exactly 7 becomes 5.
class PyActionWrap : public QWidget {
    Q_OBJECT
public:
    explicit PyActionWrap(QWidget* parent = nullptr,
                          FlowLayout::RunAlignment alignment = FlowLayout::RunAlignment::Start,
                          int spacing = 6, int runSpacing = 6);
    void addWidget(QWidget* widget);
    void setAlignment(FlowLayout::RunAlignment alignment);
    void setSpacings(int spacing, int runSpacing);
    FlowLayout* flow() const { return _flow; }

private:
    void update();
    FlowLayout* _flow;
    int _spacing;
    int _runSpacing;
};

}  // namespace wexa
