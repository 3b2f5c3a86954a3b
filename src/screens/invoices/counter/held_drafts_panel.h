#pragma once

#include <QWidget>

#include <functional>

class QBoxLayout;

namespace wexa::sales {

class SalesDraftsLogic;

// The held drafts panel: one tile per draft (title, line count and held sum),
// the current one marked; a click switches to it. Under the list, the new,
// hold, rename and close buttons.
class HeldDraftsPanel : public QWidget {
    Q_OBJECT
public:
    HeldDraftsPanel(SalesDraftsLogic& drafts, QWidget* parent = nullptr);
    // Rebuilds the tiles from the drafts as held.
    void refresh();
    // The tiles in their order, then the buttons under them: the panel's
    // Tab stops in reading order.
    QList<QWidget*> tabStops() const;
    // Runs after a tile, by click or by key, switched the draft shown.
    std::function<void()> onSwitched;
    // One row, for a band across the invoice panel of a low page: the tiles
    // side by side and the four buttons in a row (the band has no room for
    // the panel's heading); else the tiles over the buttons, in the drafts'
    // own panel.
    void setBand(bool band);

private:
    SalesDraftsLogic& _drafts;
    QBoxLayout* _column;
    QWidget* _tilesBox;
    QBoxLayout* _tiles;
    bool _band = false;
    QWidget* _grid;
    QList<QWidget*> _buttons;
};

}  // namespace wexa::sales
