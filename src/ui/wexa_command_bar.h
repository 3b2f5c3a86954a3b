#pragma once

#include "ui/surface_box.h"

#include <QList>
#include <QMargins>

class QHBoxLayout;

namespace wexa {

class PyActionWrap;

// Commands of a page: one row from 1080 wide (leading commands filling it,
// trailing ones at its end), else one wrap of all of them.
class WexaCommandBar : public SurfaceBox {
    Q_OBJECT
public:
    explicit WexaCommandBar(const QList<QWidget*>& leading, const QList<QWidget*>& trailing = {},
                            QMargins padding = {8, 6, 8, 6}, QWidget* parent = nullptr);
    bool oneRow() const { return _oneRow; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QList<QWidget*> _leading;
    QList<QWidget*> _trailing;
    QMargins _padding;
    QHBoxLayout* _layout;
    PyActionWrap* _leadingWrap;
    PyActionWrap* _trailingWrap;
    bool _oneRow = false;
    bool _laidOut = false;
};

}  // namespace wexa
