#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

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

private:
    SalesDraftsLogic& _drafts;
    QVBoxLayout* _tiles;
    QList<QWidget*> _buttons;
};

}  // namespace wexa::sales
