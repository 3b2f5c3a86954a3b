#pragma once

#include <QAbstractButton>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace wexa::sales {

class SalesDraftsLogic;

// One held draft's tile: its text in bold (with a second, lighter line when
// given). The current draft's tile is tinted with the primary colour at 16 %
// and has the stronger border.
class DraftTileButton : public QAbstractButton {
    Q_OBJECT
public:
    DraftTileButton(const QString& title, const QString& detail, bool current,
                    QWidget* parent = nullptr);
    bool isCurrent() const { return _current; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _title;
    QLabel* _detail = nullptr;
    bool _current;
};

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
