#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace wexa {

// An indeterminate spinner: a turning arc in the given colour.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr, int size = 18, QColor color = {});
    void setColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* _spin;
    int _size;
    QColor _color;
};

}  // namespace wexa
