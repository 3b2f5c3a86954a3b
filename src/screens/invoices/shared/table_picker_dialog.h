#pragma once

#include "support/row.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QTableWidget;

namespace wexa::pickers {

// A picker over a table of rows: a click or Enter takes the current row, and
// the arrows move it while the search field has the focus.
class TablePickerDialog : public QDialog {
    Q_OBJECT
public:
    std::optional<Row> picked() const { return _picked; }

protected:
    explicit TablePickerDialog(QWidget* parent);
    // The rows in the table's order.
    virtual const Rows& shownRows() const = 0;
    // Watches the field and the table; call once both are made.
    void watchKeys();
    void choose(int row);

    QLineEdit* _field = nullptr;
    QTableWidget* _table = nullptr;

private:
    std::optional<Row> _picked;
};

}  // namespace wexa::pickers
