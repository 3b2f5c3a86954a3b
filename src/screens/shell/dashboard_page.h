#pragma once

#include "screens/shell/dashboard_logic.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace wexa {

class FlowLayout;

// The first page of the shell: sales and purchase totals, cash and bank
// balances from the posted ledger, counts, the clock and the current context.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit DashboardPage(QWidget* parent = nullptr);

    DashboardLogic& state() { return _state; }
    // The value label of each card, in card order.
    QList<QLabel*> cardValues() const { return _values; }
    QLabel* clockChip() const { return _clock; }
    QLabel* contextChip() const { return _context; }
    QPushButton* refreshButton() const { return _refresh; }
    int gridColumns() const { return _columns; }
    bool loaded() const { return _loads > 0; }

    void load();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCards(QVBoxLayout* column);
    void buildNotes(QVBoxLayout* column);
    void showState();
    void relayout();

    DashboardLogic _state;
    QList<QLabel*> _values;
    QList<QWidget*> _cards;
    QList<QWidget*> _notes;
    QLabel* _clock;
    QLabel* _context;
    QPushButton* _refresh;
    QTimer* _timer;
    FlowLayout* _grid;
    FlowLayout* _noteFlow;
    QWidget* _content;
    int _columns = 0;
    int _loads = 0;
};

}  // namespace wexa
