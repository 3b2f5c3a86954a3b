#pragma once

#include <QWidget>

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

private:
    SalesDraftsLogic& _drafts;
    QVBoxLayout* _tiles;
};

}  // namespace wexa::sales
