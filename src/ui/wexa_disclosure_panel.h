#pragma once

#include <QWidget>

class QPropertyAnimation;
class QVBoxLayout;

namespace wexa {

class SurfaceBox;

// An inset panel that shows or hides its child with a 160 ms ease-out change
// of height and opacity; collapsed, it takes no height.
class WexaDisclosurePanel : public QWidget {
    Q_OBJECT
public:
    explicit WexaDisclosurePanel(QWidget* child, bool expanded = false, QWidget* parent = nullptr);
    void setExpanded(bool expanded);
    bool isExpanded() const { return _expanded; }

signals:
    // Wholly open: its height is final, so what it holds can be scrolled to.
    void opened();

private:
    void updateMargins();

    SurfaceBox* _box;
    QVBoxLayout* _outer;
    QPropertyAnimation* _animation;
    bool _expanded;
};

}  // namespace wexa
