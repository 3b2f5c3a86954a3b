#pragma once

#include "screens/pharmacy/medicine_cards_logic.h"
#include "support/row.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;

namespace wexa {

// Chooses an item without a card; the search runs over all of them.
class CardItemPickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit CardItemPickerDialog(QWidget* parent = nullptr);
    std::optional<Row> chosen() const { return _chosen; }
    QLineEdit* searchField() const { return _search; }
    QListWidget* list() const { return _list; }

signals:
    void searched();

private:
    void search();
    void choose(int row);

    QLineEdit* _search;
    QListWidget* _list;
    Rows _rows;
    MedicineCardsLogic _logic;
    std::optional<Row> _chosen;
};

}  // namespace wexa
