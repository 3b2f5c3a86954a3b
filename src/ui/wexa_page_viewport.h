#pragma once

#include <QScrollArea>

namespace wexa {

// Shows its child as it is, or at its minimum height inside a vertical scroll
// with a bar always shown when the room is lower than that by more than 0.5.
// A child that cannot be made as low as the room scrolls with its bar too.
class WexaPageViewport : public QScrollArea {
    Q_OBJECT
public:
    explicit WexaPageViewport(QWidget* child, int minHeight, QWidget* parent = nullptr);
    bool scrolls() const { return _scrolls; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    int _minHeight;
    bool _scrolls = false;
};

}  // namespace wexa
