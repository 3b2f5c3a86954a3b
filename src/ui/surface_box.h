#pragma once

#include <QWidget>

namespace wexa {

// Draws a rounded box filled with the surface colour and outlined in the
// border colour: the frame of headers, command bars and strips.
class SurfaceBox : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceBox(QWidget* parent = nullptr, int radius = 9, bool alternate = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _radius;
    bool _alternate;
};

}  // namespace wexa
